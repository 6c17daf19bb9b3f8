#pragma once
#include <memory>
#include <string>

#include "framework/core/IOrv_Module.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

namespace Orv_Runtime {

// Shaders and materials preloaded at start from the framework's lists; they stay for the
// whole run. GetMaterial returns the shared material of a key, GetMaterialInstance a
// private copy (one per key); both are null, with an error line, for a key that was not
// preloaded.
class IOrv_Mod_Material : public IOrv_Module {
 public:
  virtual std::shared_ptr<engine::Material> CreateMaterial(const std::shared_ptr<engine::Shader>& shader) = 0;
  virtual std::shared_ptr<engine::Material> GetMaterial(const std::string& address) = 0;
  virtual std::shared_ptr<engine::Material> GetMaterialInstance(const std::string& address) = 0;
};

}  // namespace Orv_Runtime
