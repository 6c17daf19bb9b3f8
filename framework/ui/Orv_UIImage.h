#pragma once
// A UI image driven by sprite key or URL, with colour, fill and hit-test controls.
#include <string>

#include "engine/ui/Image.h"
#include "framework/ui/Orv_UISpriteView.h"

namespace Orv_Runtime {

class Orv_UIImage : public Orv_UISpriteView {
 public:
  void OnCreated() override;
  engine::Image* Target() const { return m_Image.Get().get(); }

  void SetAlpha(float alpha);
  void SetColor(engine::Color color);
  void SetColorByStr(const std::string& colorStr);
  void SetAlphaHitTestMin(float a);
  void SetRaycastTarget(bool ray);
  void SetFillAmount(float val);
  float GetFillAmount() const;

 protected:
  bool ShowSprite(const engine::SpritePtr& sprite) override;
  bool ElementExists() const override { return static_cast<bool>(m_Image); }
  void ApplyMaterial(engine::MaterialPtr mat) override;
  bool ReloadsShownKeyWhilePending() const override { return true; }
  void SetAwaiting(bool on) override;

  engine::WeakRef<engine::Image> m_Image;
};

// HTML colours: "#RRGGBB", "#RRGGBBAA" or a name ("red", "white", ...). False when the
// text is none of these; the colour is then left as it was.
bool Orv_TryParseHtmlColor(const std::string& text, engine::Color& out);

}  // namespace Orv_Runtime
