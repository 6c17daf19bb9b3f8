/*
 * Loads sprites by local key or online URL and keeps reference counts balanced while requests
 * overlap. A request records its pending key and starts an asynchronous load; the completion
 * compares its key with the pending one, then either shows the sprite or gives it back. Whatever
 * was shown before is released just before the new key is stored. Each completion therefore ends
 * in one held reference or one release.
 */
#include "framework/ui/Orv_UISpriteView.h"

#include "framework/core/Orv.h"
#include "framework/core/Orv_Guard.h"

namespace Orv_Runtime {

void Orv_UISpriteView::CallFinish(const Orv_LoadFinish& loadFinish, const std::string& key) {
  if (!loadFinish) return;
  Orv_GuardedCall([&] { loadFinish(key); });
}

void Orv_UISpriteView::SetSpritePath(const std::string& path, Orv_LoadFinish loadFinish) {
  if (path.empty() || path == m_LoadSpritePath) return;
  // Say A is shown and B is loading when A is requested. An element that reloads starts A again,
  // which makes B stale; one that does not ignores the call, and B still replaces A.
  if (path == m_CurSpritePath && (m_LoadSpritePath.empty() || !ReloadsShownKeyWhilePending())) return;
  if (!Orv::LocalImg) return;
  // Dropping the other kind's pending key makes a late online arrival stale, so it cannot cover
  // this newer request.
  m_LoadOnlineUrl.clear();
  m_LoadSpritePath = path;
  SetAwaiting(true);
  std::weak_ptr<Orv_Entity> weak = weak_from_this();
  Orv::LocalImg->LoadSpriteAsync(path).Then([weak, path, loadFinish](const engine::SpritePtr& sprite) {
    auto self = std::static_pointer_cast<Orv_UISpriteView>(weak.lock());
    if (!self) {
      // The view died during the load, so nobody else would return the reference this load
      // brought.
      if (Orv::LocalImg) Orv::LocalImg->ReleaseSprite(path);
      return;
    }
    self->OnLocalArrived(path, sprite, loadFinish);
  });
}

void Orv_UISpriteView::OnLocalArrived(const std::string& path, const engine::SpritePtr& sprite,
                                      const Orv_LoadFinish& loadFinish) {
  // Either a newer request replaced this key or the element is gone; loadFinish is not called in
  // these cases.
  if (m_LoadSpritePath != path || !ElementExists()) {
    Orv::LocalImg->ReleaseSprite(path);
    return;
  }
  SetAwaiting(false);
  if (!sprite) {
    // What is shown stays; the key may be asked for again.
    m_LoadSpritePath.clear();
    // A failed load is released as well, just like a successful one.
    Orv::LocalImg->ReleaseSprite(path);
    Orv::Log->LogError("Load Sprite {0} fail", {path});
    CallFinish(loadFinish, "");
    return;
  }
  // Must come before the new key is stored, since it releases and clears whatever key is current.
  ReleaseShown();
  m_CurSpritePath = path;
  m_LoadSpritePath.clear();
  ShowSprite(sprite);
  // Called last, when the keys are settled, so the callback can read them or start another
  // request.
  CallFinish(loadFinish, m_CurSpritePath);
}

void Orv_UISpriteView::SetOnlineUrl(const std::string& url, bool reload, Orv_LoadFinish loadFinish) {
  if (url.empty() || url == m_LoadOnlineUrl) return;
  if (url == m_CurOnlineUrl && (m_LoadOnlineUrl.empty() || !ReloadsShownKeyWhilePending())) return;
  if (!Orv::OnlineImg) return;
  m_LoadOnlineUrl = url;
  m_LoadSpritePath.clear();
  std::weak_ptr<Orv_Entity> weak = weak_from_this();
  Orv::OnlineImg->LoadSpriteOnline(
      url,
      [weak, loadFinish](std::shared_ptr<engine::Sprite> sprite, const std::string& arrivedUrl) {
        auto self = std::static_pointer_cast<Orv_UISpriteView>(weak.lock());
        if (!self) {
          if (Orv::OnlineImg) Orv::OnlineImg->ReleaseSprite(arrivedUrl);
          return;
        }
        self->OnOnlineArrived(arrivedUrl, sprite, loadFinish);
      },
      reload);
}

void Orv_UISpriteView::OnOnlineArrived(const std::string& url, const engine::SpritePtr& sprite,
                                       const Orv_LoadFinish& loadFinish) {
  // Same rule as for local loads, checked against the URL that the loader reports.
  if (m_LoadOnlineUrl != url || !ElementExists()) {
    Orv::OnlineImg->ReleaseSprite(url);
    return;
  }
  if (!sprite) {
    m_LoadOnlineUrl.clear();
    Orv::OnlineImg->ReleaseSprite(url);
    Orv::Log->LogError("Load Online Sprite {0} fail", {url});
    CallFinish(loadFinish, "");
    return;
  }
  ReleaseShown();
  m_CurOnlineUrl = url;
  m_LoadOnlineUrl.clear();
  ShowSprite(sprite);
  CallFinish(loadFinish, url);
}

// Gives back the one reference held for what is shown, local or online.
void Orv_UISpriteView::ReleaseShown() {
  if (!m_CurSpritePath.empty()) {
    if (Orv::LocalImg) Orv::LocalImg->ReleaseSprite(m_CurSpritePath);
    m_CurSpritePath.clear();
  }
  if (!m_CurOnlineUrl.empty()) {
    if (Orv::OnlineImg) Orv::OnlineImg->ReleaseSprite(m_CurOnlineUrl);
    m_CurOnlineUrl.clear();
  }
}

void Orv_UISpriteView::SetGray(bool gray) {
  m_IsGray = gray;
  // Null takes the gray material off; it is also what gets applied when the material module is
  // absent.
  ApplyMaterial(gray && Orv::Mat ? Orv::Mat->GetMaterial(GrayMaterialKey) : nullptr);
}

void Orv_UISpriteView::Dispose() {
  Orv_UIViewComponent::Dispose();
  ReleaseShown();
  // Late completions find no pending key and release what they bring.
  m_LoadSpritePath.clear();
  m_LoadOnlineUrl.clear();
  // Just the gray state is undone here; a material set through SetMaterial on a view that is not
  // gray is left in place.
  if (m_IsGray) {
    m_IsGray = false;
    if (ElementExists()) ApplyMaterial(nullptr);
  }
}

}  // namespace Orv_Runtime
