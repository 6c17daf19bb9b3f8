/*
 * Loads textures by key and shares each one among its users through a count. CoLoadTexture counts
 * the request, then uses the cache, waits for a running load or starts one; ReleaseTexture takes
 * the count down and gives the catalog asset back at zero. A release during a load is noticed when
 * the load finishes.
 */
#include "framework/res/assets/Orv_Mod_LocalTex.h"

#include "boot/AddressMgr.h"
#include "framework/core/Orv_Guard.h"
#include "framework/res/assets/Orv_ResLog.h"

namespace Orv_Runtime::Orv_Space_Res {

engine::Task Orv_Mod_LocalTex::Initialize() {
  m_TextureCache.clear();
  m_TextureCount.clear();
  m_LoadingMap.clear();
  co_return;
}

int32_t Orv_Mod_LocalTex::TextureCount(const std::string& key) const {
  auto it = m_TextureCount.find(key);
  return it == m_TextureCount.end() ? -1 : it->second;
}

engine::Async<engine::TexturePtr> Orv_Mod_LocalTex::LoadTextureAsync(const std::string& assetAddress) {
  auto done = std::make_shared<engine::AsyncSource<engine::TexturePtr>>();
  engine::Tasks::Start(CoLoadTexture(assetAddress, done));
  return done->GetAsync();
}

engine::Task Orv_Mod_LocalTex::CoLoadTexture(std::string key,
                                             std::shared_ptr<engine::AsyncSource<engine::TexturePtr>> done) {
  // Counted before any wait and kept even if the load fails, so each request needs its own
  // ReleaseTexture.
  m_TextureCount[key] += 1;
  if (auto it = m_TextureCache.find(key); it != m_TextureCache.end() && it->second) {
    done->SetResult(it->second);
    co_return;
  }
  auto& mgr = Res::AddressMgr::Instance();
  if (m_LoadingMap.count(key)) {
    while (m_LoadingMap.count(key)) co_await engine::NextFrame{};
    auto it = m_TextureCache.find(key);
    engine::TexturePtr cached = it != m_TextureCache.end() ? it->second : nullptr;
    if (!cached) ResLog("Load Texture " + key + " fail");
    // Null if the shared load failed or was released before it finished.
    done->SetResult(cached);
    co_return;
  }
  auto info = mgr.LoadSingleResAsync(key, false, nullptr, engine::AssetType::Texture);
  m_LoadingMap[key] = info;
  co_await *info;
  // No wait follows before the cache is filled, so requests watching this entry do not resume in
  // between.
  m_LoadingMap.erase(key);
  auto asset = info->GetResAs<engine::TextureAsset>();
  info->Recyle();
  if (!asset) {
    ResLog("Load Texture " + key + " fail");
    done->SetResult(nullptr);
    co_return;
  }
  // A release that came during the load found no asset to give back, so it happens here.
  if (TextureCount(key) <= 0) {  // released while loading
    mgr.ReleaseRes(asset);
    done->SetResult(nullptr);
    co_return;
  }
  if (!m_TextureCache[key]) {
    m_TextureCache[key] = asset->Texture();
    m_TextureSources[key] = asset;
  } else {
    mgr.ReleaseRes(asset);
  }
  done->SetResult(m_TextureCache[key]);
}

void Orv_Mod_LocalTex::LoadTexture(const std::string& path, Orv_TextureCallback callback) {
  LoadTextureAsync(path).Then([callback, path](const engine::TexturePtr& tex) {
    if (!callback) return;
    Orv_GuardedCall([&] { callback(tex, path); }, Orv_Caught::AsObject,
                    "LoadTexture " + path + " callback: ");
  });
}

// Two loads make the count 2: the first release leaves 1 and returns early, the second reaches 0
// and drops the texture and its asset. A key that was never requested is ignored.
void Orv_Mod_LocalTex::ReleaseTexture(const std::string& assetAddress) {
  auto it = m_TextureCount.find(assetAddress);
  if (it == m_TextureCount.end()) return;
  it->second -= 1;
  if (it->second > 0) return;
  m_TextureCache.erase(assetAddress);
  if (auto src = m_TextureSources.find(assetAddress); src != m_TextureSources.end()) {
    Res::AddressMgr::Instance().ReleaseRes(src->second);
    m_TextureSources.erase(src);
  }
}

}  // namespace Orv_Runtime::Orv_Space_Res
