/*
 * Loads sprites by key, either from an asset of their own or out of a shared atlas, and counts the
 * users of both. CoLoadSprite counts the request first, then answers from the cache, waits for a
 * load of the same address, or starts one. ReleaseSprite lowers the same counts and gives the
 * catalog asset back when they reach zero. Because a release can arrive during a load, the counts
 * are checked again after the wait, and a load nobody wants any more is undone there.
 */
#include "framework/res/assets/Orv_Mod_LocalImg.h"

#include "boot/AddressMgr.h"
#include "framework/core/Orv_Guard.h"
#include "framework/res/assets/Orv_ResLog.h"

namespace Orv_Runtime::Orv_Space_Res {

engine::Task Orv_Mod_LocalImg::Initialize() {
  m_AtlasCacheMap.clear();
  m_AtlasCountMap.clear();
  m_SpriteCacheMap.clear();
  m_SpriteCountMap.clear();
  m_LoadingMap.clear();
  co_return;
}

// An atlas sprite counts twice: once for its own key and once for its atlas. Two sprites of one
// atlas, each loaded once, have a count of 1 each and give the atlas 2.
void Orv_Mod_LocalImg::AddRefCount(const std::string& SpritePath, bool isAtlas,
                                   const std::string& assetAddress) {
  m_SpriteCountMap[SpritePath] += 1;
  if (isAtlas) m_AtlasCountMap[assetAddress] += 1;
}

void Orv_Mod_LocalImg::SubRefCount(const std::string& SpritePath, bool isAtlas,
                                   const std::string& assetAddress) {
  // Looks the key up with find, so releasing an unknown sprite creates no entry.
  if (auto it = m_SpriteCountMap.find(SpritePath); it != m_SpriteCountMap.end()) it->second -= 1;
  if (isAtlas)
    if (auto it = m_AtlasCountMap.find(assetAddress); it != m_AtlasCountMap.end()) it->second -= 1;
}

// A key released down to zero keeps its entry and reports 0; -1 means it was never counted.
int32_t Orv_Mod_LocalImg::SpriteCount(const std::string& key) const {
  auto it = m_SpriteCountMap.find(key);
  return it == m_SpriteCountMap.end() ? -1 : it->second;
}

int32_t Orv_Mod_LocalImg::AtlasCount(const std::string& address) const {
  auto it = m_AtlasCountMap.find(address);
  return it == m_AtlasCountMap.end() ? -1 : it->second;
}

bool Orv_Mod_LocalImg::IsAtlasCached(const std::string& address) const {
  auto it = m_AtlasCacheMap.find(address);
  return it != m_AtlasCacheMap.end() && it->second;
}

engine::Async<engine::SpritePtr> Orv_Mod_LocalImg::LoadSpriteAsync(const std::string& SpritePath) {
  auto done = std::make_shared<engine::AsyncSource<engine::SpritePtr>>();
  engine::Tasks::Start(CoLoadSprite(SpritePath, done));
  return done->GetAsync();
}

// Every request adds its count, even one that ends in null, so the caller owes a ReleaseSprite
// after a failed load too.
engine::Task Orv_Mod_LocalImg::CoLoadSprite(std::string key,
                                            std::shared_ptr<engine::AsyncSource<engine::SpritePtr>> done) {
  const engine::AtlasAddress addr = GetAddressInfo(key);
  if (auto it = m_SpriteCacheMap.find(key); it != m_SpriteCacheMap.end() && it->second) {
    AddRefCount(key, addr.isAtlas, addr.assetAddress);
    done->SetResult(it->second);
    co_return;
  }
  auto& mgr = Res::AddressMgr::Instance();
  // Counted before any wait, so that a ReleaseSprite during the load has something to lower and
  // the checks after the wait can see it.
  AddRefCount(key, addr.isAtlas, addr.assetAddress);

  if (!addr.isAtlas) {
    if (m_LoadingMap.count(addr.assetAddress)) {
      // Another request loads it: take what that load leaves in the cache.
      while (m_LoadingMap.count(addr.assetAddress)) co_await engine::NextFrame{};
      auto it = m_SpriteCacheMap.find(key);
      engine::SpritePtr cached = it != m_SpriteCacheMap.end() ? it->second : nullptr;
      if (!cached) ResLog("Load Sprite " + key + " fail");
      done->SetResult(cached);
      co_return;
    }
    auto info = mgr.LoadSingleResAsync(addr.assetAddress, false, nullptr, engine::AssetType::Sprite);
    m_LoadingMap[addr.assetAddress] = info;
    co_await *info;
    // Waiting requests watch this entry. Nothing between here and the cache update suspends, so
    // they resume with the finished result.
    m_LoadingMap.erase(addr.assetAddress);
    auto asset = info->GetResAs<engine::SpriteAsset>();
    info->Recyle();
    if (!asset) {
      ResLog("Load Sprite " + key + " fail");
      done->SetResult(nullptr);
      co_return;
    }
    // For example, one load sets the count to 1 and a release in the meantime brings it to 0. That
    // release found no asset to give back, so it is done here.
    if (SpriteCount(key) <= 0) {  // released while loading
      mgr.ReleaseRes(asset);
      done->SetResult(nullptr);
      co_return;
    }
    if (!m_SpriteCacheMap[key]) {
      m_SpriteCacheMap[key] = asset->Sprite();
      // The sprite and its catalog asset are stored as a pair; ReleaseSprite drops both.
      m_SpriteSources[key] = asset;
    } else {
      mgr.ReleaseRes(asset);
    }
    done->SetResult(m_SpriteCacheMap[key]);
    co_return;
  }

  std::shared_ptr<engine::SpriteAtlasAsset> atlas;
  if (auto it = m_AtlasCacheMap.find(addr.assetAddress); it != m_AtlasCacheMap.end() && it->second) {
    atlas = it->second;
  } else if (!m_LoadingMap.count(addr.assetAddress)) {
    auto info = mgr.LoadSingleResAsync(addr.assetAddress, false, nullptr);
    m_LoadingMap[addr.assetAddress] = info;
    co_await *info;
    atlas = info->GetResAs<engine::SpriteAtlasAsset>();
    if (!atlas && info->GetRes()) mgr.ReleaseRes(info->GetRes());  // not an atlas: give it back
    // Filled before the loading entry is erased, so waiting requests find the atlas. A failed load
    // leaves null here, which counts as not cached, and a later request loads again.
    m_AtlasCacheMap[addr.assetAddress] = atlas;
    info->Recyle();
    m_LoadingMap.erase(addr.assetAddress);
  } else {
    while (m_LoadingMap.count(addr.assetAddress)) co_await engine::NextFrame{};
    auto it = m_AtlasCacheMap.find(addr.assetAddress);
    atlas = it != m_AtlasCacheMap.end() ? it->second : nullptr;
  }
  if (!atlas) {
    ResLog("Load Atlas " + addr.assetAddress + " fail");
    done->SetResult(nullptr);
    co_return;
  }
  // Every sprite of this atlas was released during the load, so the atlas goes back to the
  // catalog.
  if (AtlasCount(addr.assetAddress) <= 0) {
    m_AtlasCacheMap.erase(addr.assetAddress);
    mgr.ReleaseRes(atlas);
    done->SetResult(nullptr);
    co_return;
  }
  // Other sprites still hold the atlas, so it stays cached and just this request ends in null.
  if (SpriteCount(key) <= 0) {  // this sprite was released while its atlas loaded
    done->SetResult(nullptr);
    co_return;
  }
  // Another request for the same key may have stored the sprite during the wait; sharing it keeps
  // one sprite object per key.
  auto it = m_SpriteCacheMap.find(key);
  if (it != m_SpriteCacheMap.end() && it->second) {
    done->SetResult(it->second);
    co_return;
  }
  engine::SpritePtr sprite = atlas->GetSprite(addr.subAsset);
  if (!sprite) {
    ResLog("Sprite " + addr.subAsset + " not found in Atlas " + addr.assetAddress);
    done->SetResult(nullptr);
    co_return;
  }
  m_SpriteCacheMap[key] = sprite;
  done->SetResult(sprite);
}

void Orv_Mod_LocalImg::LoadSprite(const std::string& SpritePath, Orv_SpriteCallback callback) {
  // The callback also runs after a failed load, with a null sprite. The guard keeps what it throws
  // away from the code completing the load.
  LoadSpriteAsync(SpritePath).Then([callback, SpritePath](const engine::SpritePtr& sprite) {
    if (!callback) return;
    Orv_GuardedCall([&] { callback(sprite, SpritePath); }, Orv_Caught::AsObject,
                    "LoadSprite " + SpritePath + " callback: ");
  });
}

// Undoes one load. With sprites A and B of one atlas loaded once each, releasing A drops A and
// leaves the atlas at 1; releasing B brings it to 0 and the atlas is given back.
void Orv_Mod_LocalImg::ReleaseSprite(const std::string& SpritePath) {
  const engine::AtlasAddress addr = GetAddressInfo(SpritePath);
  SubRefCount(SpritePath, addr.isAtlas, addr.assetAddress);
  auto& mgr = Res::AddressMgr::Instance();
  if (auto it = m_SpriteCountMap.find(SpritePath); it != m_SpriteCountMap.end() && it->second <= 0) {
    m_SpriteCacheMap.erase(SpritePath);
    if (!addr.isAtlas) {
      if (auto src = m_SpriteSources.find(SpritePath); src != m_SpriteSources.end()) {
        mgr.ReleaseRes(src->second);
        m_SpriteSources.erase(src);
      }
      // A stand-alone sprite has no atlas count to look at.
      return;
    }
    // A sprite from an atlas is the atlas's own copy: dropping it is all it takes.
  }
  if (addr.isAtlas)
    if (auto it = m_AtlasCountMap.find(addr.assetAddress); it != m_AtlasCountMap.end() && it->second <= 0) {
      if (auto a = m_AtlasCacheMap.find(addr.assetAddress); a != m_AtlasCacheMap.end()) {
        auto atlas = a->second;
        // Removed from the cache before it is given back, so no request can pick up a released
        // atlas.
        m_AtlasCacheMap.erase(a);
        if (atlas) mgr.ReleaseRes(atlas);
      }
    }
}

}  // namespace Orv_Runtime::Orv_Space_Res
