#include "framework/res/online/Orv_Mod_Preload.h"

namespace Orv_Runtime::Orv_Space_Preload {

Orv_OnlineTexture2DPreloader* Orv_Mod_Preload::Texture2D() {
  if (!m_OnlineTexture2DPreloader)
    m_OnlineTexture2DPreloader = std::make_unique<Orv_OnlineTexture2DPreloader>();
  return m_OnlineTexture2DPreloader.get();
}

Orv_LocalSpritePreloader* Orv_Mod_Preload::Sprite() {
  if (!m_LocalSpritePreloadGroup) m_LocalSpritePreloadGroup = std::make_unique<Orv_LocalSpritePreloader>();
  return m_LocalSpritePreloadGroup.get();
}

}  // namespace Orv_Runtime::Orv_Space_Preload
