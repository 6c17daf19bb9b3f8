#pragma once
// Catalog sprites loaded ahead of use through the local image module.
#include "engine/render/Sprite.h"
#include "framework/res/online/Orv_Preloader.h"

namespace Orv_Runtime {

class Orv_LocalSpritePreloader : public Orv_Preloader<engine::Sprite> {
 public:
  void PreloadLocalSprite(const std::string& path);
  engine::Task CoPreLoadLocalSprite(std::string path);
  void PreloadLocalSprite(std::shared_ptr<Orv_LocalSpritePreloadGroup> group);
  engine::Task CoPreLoadLocalSprite(std::shared_ptr<Orv_LocalSpritePreloadGroup> group);
  void UnloadPreloadLocalSprite(const std::string& path);
  void UnloadPreloadLocalSprite(const std::shared_ptr<Orv_LocalSpritePreloadGroup>& group);
  void UnloadAllPreloadLocalSprite();

 protected:
  void Load(const std::string& key, Done done) override;
  void Release(const std::string& key) override;
};

}  // namespace Orv_Runtime
