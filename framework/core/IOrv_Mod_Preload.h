#pragma once
#include "framework/core/IOrv_Module.h"

namespace Orv_Runtime {

class Orv_OnlineTexture2DPreloader;
class Orv_LocalSpritePreloader;

// The two preloaders (online textures, catalog sprites), each made on first use and owned
// by the module for the rest of the run; the pointers stay valid until then.
class IOrv_Mod_Preload : public IOrv_Module {
 public:
  virtual Orv_OnlineTexture2DPreloader* Texture2D() = 0;
  virtual Orv_LocalSpritePreloader* Sprite() = 0;
};

}  // namespace Orv_Runtime
