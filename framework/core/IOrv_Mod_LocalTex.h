#pragma once
#include <memory>
#include <string>

#include "framework/core/IOrv_Mod_OnlineImg.h"

namespace Orv_Runtime {

class IOrv_Mod_LocalTex : public IOrv_Module {
 public:
  virtual void LoadTexture(const std::string& address, Orv_TextureCallback callback) = 0;
  virtual engine::Async<std::shared_ptr<engine::Texture>> LoadTextureAsync(const std::string& address) = 0;
  virtual void ReleaseTexture(const std::string& address) = 0;
};

}  // namespace Orv_Runtime
