#pragma once
// What the image and the sprite renderer share: which sprite is shown and held, which one
// is loading, and the rule that the latest request wins. Each request overwrites the
// pending key of its own kind and clears the other kind's; a completion whose key is no
// longer pending gives its sprite straight back. A load that fails keeps what is shown,
// is logged with its key and reports an empty key to loadFinish; the key can be retried.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "framework/ui/Orv_UIViewComponent.h"

namespace Orv_Runtime {

using Orv_LoadFinish = std::function<void(const std::string&)>;

class Orv_UISpriteView : public Orv_UIViewComponent {
 public:
  void SetTest(std::string message) { m_Test = std::move(message); }
  void SetSpritePath(const std::string& path, Orv_LoadFinish loadFinish = nullptr);
  void SetOnlineUrl(const std::string& url, bool reload = false, Orv_LoadFinish loadFinish = nullptr);
  void SetGray(bool gray);
  void SetMaterial(engine::MaterialPtr mat) { ApplyMaterial(std::move(mat)); }
  void Dispose() override;

  const std::string& CurSpritePath() const { return m_CurSpritePath; }
  const std::string& LoadSpritePath() const { return m_LoadSpritePath; }
  const std::string& CurOnlineUrl() const { return m_CurOnlineUrl; }
  const std::string& LoadOnlineUrl() const { return m_LoadOnlineUrl; }
  bool IsGray() const { return m_IsGray; }

  static constexpr const char* GrayMaterialKey = "Common/Materials/UIGray.mat";

 protected:
  // The element shows the sprite; false when the element no longer exists.
  virtual bool ShowSprite(const engine::SpritePtr& sprite) = 0;
  virtual bool ElementExists() const = 0;
  virtual void ApplyMaterial(engine::MaterialPtr mat) = 0;
  // A request for the key already shown: the image reloads it when a local load of another
  // key is pending; the sprite renderer always ignores it.
  virtual bool ReloadsShownKeyWhilePending() const = 0;
  // A load begins (true) or ends (false): an element that has nothing to show meanwhile
  // says that it waits for its picture.
  virtual void SetAwaiting(bool) {}

  std::string m_LoadSpritePath;
  std::string m_CurSpritePath;
  std::string m_LoadOnlineUrl;
  std::string m_CurOnlineUrl;
  bool m_IsGray = false;
  std::string m_Test;

 private:
  void OnLocalArrived(const std::string& path, const engine::SpritePtr& sprite,
                      const Orv_LoadFinish& loadFinish);
  void OnOnlineArrived(const std::string& url, const engine::SpritePtr& sprite,
                       const Orv_LoadFinish& loadFinish);
  void ReleaseShown();
  static void CallFinish(const Orv_LoadFinish& loadFinish, const std::string& key);
};

}  // namespace Orv_Runtime
