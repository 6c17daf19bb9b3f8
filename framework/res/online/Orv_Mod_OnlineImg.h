#pragma once
// Textures and sprites made from images fetched by URL (through the HTTP module and its
// image cache), kept in memory per URL with reference counts for textures and sprites.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/core/IOrv_Mod_OnlineImg.h"

namespace Orv_Runtime::Orv_Space_Res {

class Orv_Mod_OnlineImg : public IOrv_Mod_OnlineImg {
 public:
  engine::Task Initialize() override;
  void Running(float elapseSeconds, float realElapseSeconds) override {}

  void LoadSpriteOnline(const std::string& url, Orv_SpriteCallback callback, bool reload) override;
  void LoadTexture2DOnline(const std::string& url, bool reload, Orv_TextureCallback callback) override;
  void ReleaseSprite(const std::string& url) override;
  void ReleaseTexture2D(const std::string& url) override;

  void AddSpriteRefCount(const std::string& url);
  bool DelSpriteRefCount(const std::string& url);
  void AddTextureRefCount(const std::string& url);
  bool DelTextureRefCount(const std::string& url);

  // Inspection: the count of a URL (-1 when it has none) and the kept objects.
  int32_t SpriteCount(const std::string& url) const;
  int32_t TextureCount(const std::string& url) const;
  std::size_t SpritesOf(const std::string& url) const;
  std::size_t TexturesOf(const std::string& url) const;

 private:
  std::map<std::string, std::vector<engine::SpritePtr>> m_SpriteCacheMap;
  std::map<std::string, std::vector<engine::TexturePtr>> m_Texture2DCacheMap;
  std::map<std::string, int32_t> m_SpriteCountMap;
  std::map<std::string, int32_t> m_TextureCountMap;
};

}  // namespace Orv_Runtime::Orv_Space_Res

namespace Orv_Runtime {
using Orv_Space_Res::Orv_Mod_OnlineImg;
}
