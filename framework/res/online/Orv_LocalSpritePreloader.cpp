#include "framework/res/online/Orv_LocalSpritePreloader.h"

#include "framework/core/Orv.h"

namespace Orv_Runtime {

void Orv_LocalSpritePreloader::Load(const std::string& key, Done done) {
  Orv::LocalImg->LoadSprite(
      key, [done](std::shared_ptr<engine::Sprite> sprite, const std::string&) { done(sprite); });
}

void Orv_LocalSpritePreloader::Release(const std::string& key) { Orv::LocalImg->ReleaseSprite(key); }

void Orv_LocalSpritePreloader::PreloadLocalSprite(const std::string& path) {
  engine::Tasks::Start(CoPreLoadLocalSprite(path));
}

engine::Task Orv_LocalSpritePreloader::CoPreLoadLocalSprite(std::string path) {
  return CoPreload(std::move(path));
}

void Orv_LocalSpritePreloader::PreloadLocalSprite(std::shared_ptr<Orv_LocalSpritePreloadGroup> group) {
  engine::Tasks::Start(CoPreLoadLocalSprite(std::move(group)));
}

engine::Task Orv_LocalSpritePreloader::CoPreLoadLocalSprite(
    std::shared_ptr<Orv_LocalSpritePreloadGroup> group) {
  return CoPreload(std::shared_ptr<Orv_PreloadGroup>(std::move(group)));
}

void Orv_LocalSpritePreloader::UnloadPreloadLocalSprite(const std::string& path) { Unload(path); }

void Orv_LocalSpritePreloader::UnloadPreloadLocalSprite(
    const std::shared_ptr<Orv_LocalSpritePreloadGroup>& group) {
  Unload(std::shared_ptr<Orv_PreloadGroup>(group));
}

void Orv_LocalSpritePreloader::UnloadAllPreloadLocalSprite() { UnloadAll(); }

}  // namespace Orv_Runtime
