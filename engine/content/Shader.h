#pragma once
// A shader is the name of a renderer effect ("UI/Default", "UI/Gray"); materials made on it
// draw with that effect (see engine/render/Material.h).
#include <memory>
#include <string>

namespace engine {

class Shader {
 public:
  explicit Shader(std::string name) : m_Name(std::move(name)) {}
  static std::shared_ptr<Shader> Create(std::string name) {
    return std::make_shared<Shader>(std::move(name));
  }
  const std::string& name() const { return m_Name; }

 private:
  std::string m_Name;
};

using ShaderPtr = std::shared_ptr<Shader>;

}  // namespace engine
