#pragma once
// Sprites by content key, stand-alone or packed in sprite atlases ("/Atlas/" keys, see
// engine/content/AtlasKey.h), with one reference count per sprite and per atlas. Each load
// is balanced by one ReleaseSprite; concurrent requests share one catalog load.
#include <map>
#include <memory>
#include <string>

#include "boot/Orv_AddressOpInfo.h"
#include "engine/content/Assets.h"
#include "engine/content/AtlasKey.h"
#include "framework/core/IOrv_Mod_LocalImg.h"

namespace Orv_Runtime::Orv_Space_Res {

class Orv_Mod_LocalImg : public IOrv_Mod_LocalImg {
 public:
  static inline const std::string ATLAS_NAME = "/Atlas/";

  engine::Task Initialize() override;
  void Running(float elapseSeconds, float realElapseSeconds) override {}

  void LoadSprite(const std::string& SpritePath, Orv_SpriteCallback callback) override;
  engine::Async<engine::SpritePtr> LoadSpriteAsync(const std::string& SpritePath) override;
  void ReleaseSprite(const std::string& SpritePath) override;

  static engine::AtlasAddress GetAddressInfo(const std::string& SpritePath) {
    return engine::ResolveAtlasAddress(SpritePath);
  }
  void AddRefCount(const std::string& SpritePath, bool isAtlas, const std::string& assetAddress);
  void SubRefCount(const std::string& SpritePath, bool isAtlas, const std::string& assetAddress);

  // Inspection: a count, or -1 when the key has none.
  int32_t SpriteCount(const std::string& key) const;
  int32_t AtlasCount(const std::string& address) const;
  bool IsAtlasCached(const std::string& address) const;
  bool IsLoading(const std::string& address) const { return m_LoadingMap.count(address) > 0; }

 private:
  engine::Task CoLoadSprite(std::string key, std::shared_ptr<engine::AsyncSource<engine::SpritePtr>> done);

  std::map<std::string, std::shared_ptr<engine::SpriteAtlasAsset>> m_AtlasCacheMap;
  std::map<std::string, int32_t> m_AtlasCountMap;
  std::map<std::string, engine::SpritePtr> m_SpriteCacheMap;
  std::map<std::string, int32_t> m_SpriteCountMap;
  std::map<std::string, std::shared_ptr<Res::Orv_AddressOpInfo>> m_LoadingMap;
  // The catalog asset behind each stand-alone sprite, given back on release.
  std::map<std::string, std::shared_ptr<engine::SpriteAsset>> m_SpriteSources;
};

}  // namespace Orv_Runtime::Orv_Space_Res

namespace Orv_Runtime {
using Orv_Space_Res::Orv_Mod_LocalImg;
}
