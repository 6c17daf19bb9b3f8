/*
 * Couples a list of sprites per language with the wrapped image that shows them. SetI18NImageData
 * refreshes the image at once, while a direct write to the public list shows only at the next
 * refresh.
 */
#pragma once
// Placed on image objects in content: shows the sprite of the current language and
// switches when the language changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "framework/core/IOrv_EventHandler.h"
#include "framework/ui/Language.h"

namespace Orv_Runtime {
class Orv_UIImage;
}

// Sprite is used only when SpritePath is empty.
struct I18NImageData {
  Orv_Runtime::Language Lan = Orv_Runtime::Language::Chinese;
  engine::SpritePtr Sprite;
  std::string SpritePath;
};

class MC_I18NImage : public engine::Cloneable<MC_I18NImage> {
 public:
  MC_I18NImage() = default;
  // Copies the entries alone, so a clone starts without an image or subscription and gets its own
  // in Awake.
  MC_I18NImage(const MC_I18NImage& other) : Cloneable(other), I18NImageData(other.I18NImageData) {}

  std::vector<::I18NImageData> I18NImageData;

  void SetI18NImageData(std::vector<::I18NImageData> data);
  void RefreshI18NShow();
  void OnLanguageChangeEvent(const Orv_Runtime::Orv_ObjectPtr& data);
  const std::shared_ptr<Orv_Runtime::Orv_UIImage>& Image() const { return m_Image; }
  bool WantsUpdate() const override { return false; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Orv_Runtime::Orv_UIImage> m_Image;
  // Set once Awake has subscribed, so OnDestroy removes only a handler that was added.
  bool m_Registered = false;
};
