#include "framework/res/assets/Orv_Mod_Material.h"

#include "boot/AddressMgr.h"
#include "framework/core/Orv_FrameConfig.h"
#include "framework/res/assets/Orv_ResLog.h"

namespace Orv_Runtime::Orv_Space_Res {

engine::Task Orv_Mod_Material::Initialize() {
  auto& mgr = Res::AddressMgr::Instance();
  if (!Orv_FrameConfig::ShaderLoads.empty()) {
    auto finished = std::make_shared<size_t>(0);
    for (const auto& key : Orv_FrameConfig::ShaderLoads)
      mgr.LoadSingleResAsync(
          key, false,
          [this, key, finished](std::shared_ptr<engine::ContentObject> res) {
            if (auto s = std::dynamic_pointer_cast<engine::ShaderAsset>(res)) m_Shaders[key] = s->Shader();
            ++*finished;
          },
          engine::AssetType::Shader);
    while (*finished < Orv_FrameConfig::ShaderLoads.size()) co_await engine::NextFrame{};
  }
  if (!Orv_FrameConfig::MaterialLoads.empty()) {
    auto finished = std::make_shared<size_t>(0);
    for (const auto& key : Orv_FrameConfig::MaterialLoads)
      mgr.LoadSingleResAsync(
          key, false,
          [this, key, finished, &mgr](std::shared_ptr<engine::ContentObject> res) {
            if (auto m = std::dynamic_pointer_cast<engine::MaterialAsset>(res)) {
              m_Materials[key] = m->Material();
              // Texture properties name texture keys; the material keeps them for the run.
              for (const auto& [prop, texKey] : m->TextureKeys) {
                auto material = m->Material();
                mgr.LoadSingleResAsync(
                    texKey, false,
                    [material, prop = prop](std::shared_ptr<engine::ContentObject> t) {
                      if (auto tex = std::dynamic_pointer_cast<engine::TextureAsset>(t))
                        material->SetTexture(prop, tex->Texture());
                    },
                    engine::AssetType::Texture);
              }
            }
            ++*finished;
          },
          engine::AssetType::Material);
    while (*finished < Orv_FrameConfig::MaterialLoads.size()) co_await engine::NextFrame{};
  }
}

std::shared_ptr<engine::Material> Orv_Mod_Material::CreateMaterial(const std::string& shaderKey) {
  auto it = m_Shaders.find(shaderKey);
  if (it == m_Shaders.end() || !it->second) {
    ResLogError("Can not get shader " + shaderKey + ",please put it in FrameConfig.ShaderLoads");
    return nullptr;
  }
  auto m = engine::Material::Create(it->second->name());
  m->SetName(shaderKey);
  return m;
}

std::shared_ptr<engine::Material> Orv_Mod_Material::CreateMaterial(
    const std::shared_ptr<engine::Shader>& shader) {
  if (shader)
    for (const auto& [key, s] : m_Shaders)
      if (s == shader || (s && s->name() == shader->name())) return CreateMaterial(key);
  ResLogError("Can not get shader " + std::string(shader ? shader->name() : "") +
              ",please put it in FrameConfig.ShaderLoads");
  return nullptr;
}

std::shared_ptr<engine::Material> Orv_Mod_Material::GetMaterial(const std::string& address) {
  auto it = m_Materials.find(address);
  if (it == m_Materials.end() || !it->second) {
    ResLogError("Can not get mat " + address + ",please put it in FrameConfig.MaterialLoads");
    return nullptr;
  }
  return it->second;
}

std::shared_ptr<engine::Material> Orv_Mod_Material::GetMaterialInstance(const std::string& address) {
  if (auto it = m_MaterialInstance.find(address); it != m_MaterialInstance.end() && it->second)
    return it->second;
  auto shared = GetMaterial(address);
  if (!shared) return nullptr;
  auto copy = shared->Copy();
  m_MaterialInstance[address] = copy;
  return copy;
}

}  // namespace Orv_Runtime::Orv_Space_Res
