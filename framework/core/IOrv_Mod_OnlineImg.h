#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/core/IOrv_Mod_LocalImg.h"

namespace engine {
class Texture;
}

namespace Orv_Runtime {

using Orv_TextureCallback = std::function<void(std::shared_ptr<engine::Texture>, const std::string&)>;

// Textures and sprites from images fetched by URL, kept per URL with reference counts:
// each load is balanced by one release of that URL. With reload the cache on disk is
// skipped. A failed download calls back with null and the URL.
class IOrv_Mod_OnlineImg : public IOrv_Module {
 public:
  virtual void LoadSpriteOnline(const std::string& url, Orv_SpriteCallback callback, bool reload) = 0;
  virtual void LoadTexture2DOnline(const std::string& url, bool reload, Orv_TextureCallback callback) = 0;
  virtual void ReleaseSprite(const std::string& url) = 0;
  virtual void ReleaseTexture2D(const std::string& url) = 0;
};

}  // namespace Orv_Runtime
