#pragma once
// The two preloaders: online textures and catalog sprites.
#include <memory>

#include "framework/core/IOrv_Mod_Preload.h"
#include "framework/res/online/Orv_LocalSpritePreloader.h"
#include "framework/res/online/Orv_OnlineTexture2DPreloader.h"

namespace Orv_Runtime::Orv_Space_Preload {

class Orv_Mod_Preload : public IOrv_Mod_Preload {
 public:
  engine::Task Initialize() override { co_return; }
  void Running(float elapseSeconds, float realElapseSeconds) override {}

  // Each made on first use.
  Orv_OnlineTexture2DPreloader* Texture2D() override;
  Orv_LocalSpritePreloader* Sprite() override;

 private:
  std::unique_ptr<Orv_OnlineTexture2DPreloader> m_OnlineTexture2DPreloader;
  std::unique_ptr<Orv_LocalSpritePreloader> m_LocalSpritePreloadGroup;
};

}  // namespace Orv_Runtime::Orv_Space_Preload

namespace Orv_Runtime {
using Orv_Space_Preload::Orv_Mod_Preload;
}
