#pragma once
// Shaders and materials preloaded at start from the framework's lists
// (Orv_FrameConfig::ShaderLoads, MaterialLoads), shared materials and one private copy per
// key. They stay for the whole run.
#include <map>
#include <memory>
#include <string>

#include "engine/content/Shader.h"
#include "engine/render/Material.h"
#include "framework/core/IOrv_Mod_Material.h"

namespace Orv_Runtime::Orv_Space_Res {

struct OrvAddressPath {
  struct Material {
    static inline const std::string UIGrayMaterial = "Common/Materials/UIGray.mat";
  };
};

class Orv_Mod_Material : public IOrv_Mod_Material {
 public:
  engine::Task Initialize() override;
  void Running(float elapseSeconds, float realElapseSeconds) override {}

  std::shared_ptr<engine::Material> CreateMaterial(const std::shared_ptr<engine::Shader>& shader) override;
  // A new material on the preloaded shader of that key.
  std::shared_ptr<engine::Material> CreateMaterial(const std::string& shaderKey);
  std::shared_ptr<engine::Material> GetMaterial(const std::string& address) override;
  std::shared_ptr<engine::Material> GetMaterialInstance(const std::string& address) override;

 private:
  std::map<std::string, engine::ShaderPtr> m_Shaders;
  std::map<std::string, engine::MaterialPtr> m_Materials;
  std::map<std::string, engine::MaterialPtr> m_MaterialInstance;
};

}  // namespace Orv_Runtime::Orv_Space_Res

namespace Orv_Runtime {
using Orv_Space_Res::Orv_Mod_Material;
using Orv_Space_Res::OrvAddressPath;
}  // namespace Orv_Runtime
