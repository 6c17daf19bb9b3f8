#include "framework/res/online/Orv_OnlineTexture2DPreloader.h"

#include "framework/core/Orv.h"

namespace Orv_Runtime {

void Orv_OnlineTexture2DPreloader::Load(const std::string& key, Done done) {
  Orv::OnlineImg->LoadTexture2DOnline(
      key, false, [done](std::shared_ptr<engine::Texture> texture, const std::string&) { done(texture); });
}

void Orv_OnlineTexture2DPreloader::Release(const std::string& key) { Orv::OnlineImg->ReleaseTexture2D(key); }

void Orv_OnlineTexture2DPreloader::PreloadOnlineTexture2D(const std::string& url) {
  engine::Tasks::Start(CoPreLoadOnlineTexture2D(url));
}

engine::Task Orv_OnlineTexture2DPreloader::CoPreLoadOnlineTexture2D(std::string url) {
  return CoPreload(std::move(url));
}

void Orv_OnlineTexture2DPreloader::PreloadOnlineTexture2D(
    std::shared_ptr<Orv_OnlineTexture2DPreloadGroup> group) {
  engine::Tasks::Start(CoPreLoadOnlineTexture2D(std::move(group)));
}

engine::Task Orv_OnlineTexture2DPreloader::CoPreLoadOnlineTexture2D(
    std::shared_ptr<Orv_OnlineTexture2DPreloadGroup> group) {
  return CoPreload(std::shared_ptr<Orv_PreloadGroup>(std::move(group)));
}

void Orv_OnlineTexture2DPreloader::UnloadPreloadOnlineTexture2D(const std::string& url) { Unload(url); }

void Orv_OnlineTexture2DPreloader::UnloadPreloadOnlineTexture2D(
    const std::shared_ptr<Orv_OnlineTexture2DPreloadGroup>& group) {
  Unload(std::shared_ptr<Orv_PreloadGroup>(group));
}

void Orv_OnlineTexture2DPreloader::UnloadAllPreloadOnlineTexture2D() { UnloadAll(); }

}  // namespace Orv_Runtime
