#include "framework/res/online/Orv_Mod_OnlineImg.h"

#include "framework/core/Orv.h"
#include "framework/core/Orv_Guard.h"

namespace Orv_Runtime::Orv_Space_Res {

namespace {
template <class... A, class F>
void Guarded(const F& callback, A&&... args) {
  if (!callback) return;
  Orv_GuardedCall([&] { callback(std::forward<A>(args)...); });
}
}  // namespace

engine::Task Orv_Mod_OnlineImg::Initialize() {
  m_SpriteCacheMap.clear();
  m_Texture2DCacheMap.clear();
  m_SpriteCountMap.clear();
  m_TextureCountMap.clear();
  co_return;
}

void Orv_Mod_OnlineImg::LoadTexture2DOnline(const std::string& url, bool reload,
                                            Orv_TextureCallback callback) {
  if (!reload) {
    auto it = m_Texture2DCacheMap.find(url);
    if (it != m_Texture2DCacheMap.end() && !it->second.empty()) {
      AddTextureRefCount(url);
      Guarded(callback, it->second.back(), url);
      return;
    }
  }
  AddTextureRefCount(url);
  Orv::Http->HttpGetOnlineImage(
      url, reload,
      [this, url, callback](std::shared_ptr<engine::Texture> texture, const std::string&) {
        if (!texture)
          Orv::Log->LogError("LoadTexture2DOnline {0} Texture fail", {url});
        else
          m_Texture2DCacheMap[url].push_back(texture);
        Guarded(callback, texture, url);
      },
      {}, std::nullopt);
}

void Orv_Mod_OnlineImg::LoadSpriteOnline(const std::string& url, Orv_SpriteCallback callback, bool reload) {
  if (!reload) {
    auto it = m_SpriteCacheMap.find(url);
    if (it != m_SpriteCacheMap.end() && !it->second.empty()) {
      AddTextureRefCount(url);
      AddSpriteRefCount(url);
      Guarded(callback, it->second.back(), url);
      return;
    }
  }
  LoadTexture2DOnline(
      url, reload, [this, url, callback](std::shared_ptr<engine::Texture> texture, const std::string&) {
        if (!texture) {
          Orv::Log->LogError("LoadSpriteOnline {0} Texture is null", {url});
          Guarded(callback, engine::SpritePtr(), url);
          return;
        }
        auto sprite = engine::Sprite::Create(
            texture,
            engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
            engine::Vec2{0.5f, 0.5f});
        m_SpriteCacheMap[url].push_back(sprite);
        AddSpriteRefCount(url);
        Guarded(callback, sprite, url);
      });
}

void Orv_Mod_OnlineImg::ReleaseSprite(const std::string& url) {
  DelSpriteRefCount(url);
  if (auto it = m_SpriteCountMap.find(url); it != m_SpriteCountMap.end() && it->second <= 0)
    m_SpriteCacheMap.erase(url);  // the sprites go with their last holder
  ReleaseTexture2D(url);
}

void Orv_Mod_OnlineImg::ReleaseTexture2D(const std::string& url) {
  if (!DelTextureRefCount(url)) return;
  if (m_TextureCountMap[url] <= 0) m_Texture2DCacheMap.erase(url);
}

void Orv_Mod_OnlineImg::AddSpriteRefCount(const std::string& url) { ++m_SpriteCountMap[url]; }

bool Orv_Mod_OnlineImg::DelSpriteRefCount(const std::string& url) {
  auto it = m_SpriteCountMap.find(url);
  if (it == m_SpriteCountMap.end() || it->second == 0) return false;
  --it->second;
  return true;
}

void Orv_Mod_OnlineImg::AddTextureRefCount(const std::string& url) { ++m_TextureCountMap[url]; }

bool Orv_Mod_OnlineImg::DelTextureRefCount(const std::string& url) {
  auto it = m_TextureCountMap.find(url);
  if (it == m_TextureCountMap.end() || it->second == 0) return false;
  --it->second;
  return true;
}

int32_t Orv_Mod_OnlineImg::SpriteCount(const std::string& url) const {
  auto it = m_SpriteCountMap.find(url);
  return it == m_SpriteCountMap.end() ? -1 : it->second;
}

int32_t Orv_Mod_OnlineImg::TextureCount(const std::string& url) const {
  auto it = m_TextureCountMap.find(url);
  return it == m_TextureCountMap.end() ? -1 : it->second;
}

std::size_t Orv_Mod_OnlineImg::SpritesOf(const std::string& url) const {
  auto it = m_SpriteCacheMap.find(url);
  return it == m_SpriteCacheMap.end() ? 0 : it->second.size();
}

std::size_t Orv_Mod_OnlineImg::TexturesOf(const std::string& url) const {
  auto it = m_Texture2DCacheMap.find(url);
  return it == m_Texture2DCacheMap.end() ? 0 : it->second.size();
}

}  // namespace Orv_Runtime::Orv_Space_Res
