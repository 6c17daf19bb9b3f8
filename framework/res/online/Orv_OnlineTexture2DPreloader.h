#pragma once
// Online textures loaded ahead of use through the online image module.
#include "engine/render/Texture.h"
#include "framework/res/online/Orv_Preloader.h"

namespace Orv_Runtime {

class Orv_OnlineTexture2DPreloader : public Orv_Preloader<engine::Texture> {
 public:
  void PreloadOnlineTexture2D(const std::string& url);
  engine::Task CoPreLoadOnlineTexture2D(std::string url);
  void PreloadOnlineTexture2D(std::shared_ptr<Orv_OnlineTexture2DPreloadGroup> group);
  engine::Task CoPreLoadOnlineTexture2D(std::shared_ptr<Orv_OnlineTexture2DPreloadGroup> group);
  void UnloadPreloadOnlineTexture2D(const std::string& url);
  void UnloadPreloadOnlineTexture2D(const std::shared_ptr<Orv_OnlineTexture2DPreloadGroup>& group);
  void UnloadAllPreloadOnlineTexture2D();

 protected:
  void Load(const std::string& key, Done done) override;
  void Release(const std::string& key) override;
};

}  // namespace Orv_Runtime
