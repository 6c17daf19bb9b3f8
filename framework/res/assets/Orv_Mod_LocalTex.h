#pragma once
// Textures by content key with one reference count per key; each load is balanced by one
// ReleaseTexture, and concurrent requests share one catalog load.
#include <map>
#include <memory>
#include <string>

#include "boot/Orv_AddressOpInfo.h"
#include "engine/content/Assets.h"
#include "framework/core/IOrv_Mod_LocalTex.h"

namespace Orv_Runtime::Orv_Space_Res {

class Orv_Mod_LocalTex : public IOrv_Mod_LocalTex {
 public:
  engine::Task Initialize() override;
  void Running(float elapseSeconds, float realElapseSeconds) override {}

  void LoadTexture(const std::string& path, Orv_TextureCallback callback) override;
  engine::Async<engine::TexturePtr> LoadTextureAsync(const std::string& assetAddress) override;
  void ReleaseTexture(const std::string& assetAddress) override;

  int32_t TextureCount(const std::string& key) const;  // -1 when the key has none
  bool IsCached(const std::string& key) const { return m_TextureCache.count(key) > 0; }

 private:
  engine::Task CoLoadTexture(std::string key, std::shared_ptr<engine::AsyncSource<engine::TexturePtr>> done);

  std::map<std::string, engine::TexturePtr> m_TextureCache;
  std::map<std::string, int32_t> m_TextureCount;
  std::map<std::string, std::shared_ptr<Res::Orv_AddressOpInfo>> m_LoadingMap;
  std::map<std::string, std::shared_ptr<engine::TextureAsset>> m_TextureSources;
};

}  // namespace Orv_Runtime::Orv_Space_Res

namespace Orv_Runtime {
using Orv_Space_Res::Orv_Mod_LocalTex;
}
