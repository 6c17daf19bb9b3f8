#pragma once
#include <memory>
#include <string>

#include "framework/core/IOrv_Mod_OnlineImg.h"

namespace Orv_Runtime {

// Textures from the content catalog with one reference count per address: every
// successful load is balanced by one ReleaseTexture. Overlapping loads share one catalog
// load; an address that does not load calls back with null and the address.
class IOrv_Mod_LocalTex : public IOrv_Module {
 public:
  virtual void LoadTexture(const std::string& address, Orv_TextureCallback callback) = 0;
  virtual engine::Async<std::shared_ptr<engine::Texture>> LoadTextureAsync(const std::string& address) = 0;
  virtual void ReleaseTexture(const std::string& address) = 0;
};

}  // namespace Orv_Runtime
