/*
 * Supplies the element-specific hooks that the sprite view base calls when a load completes or the
 * material changes, while the base keeps the keys and references.
 */
#pragma once
// A world-space sprite renderer driven by sprite key or URL.
#include "engine/ui/Renderers.h"
#include "framework/ui/Orv_UISpriteView.h"

namespace Orv_Runtime {

class Orv_UISpriteRender : public Orv_UISpriteView {
 public:
  void OnCreated() override;
  engine::SpriteRenderer* Target() const { return m_Image.Get().get(); }
  void SetAlpha(float alpha);

 protected:
  bool ShowSprite(const engine::SpritePtr& sprite) override;
  bool ElementExists() const override { return static_cast<bool>(m_Image); }
  void ApplyMaterial(engine::MaterialPtr mat) override;
  bool ReloadsShownKeyWhilePending() const override { return false; }

  // Weak, so this view does not keep the renderer alive.
  engine::WeakRef<engine::SpriteRenderer> m_Image;
};

}  // namespace Orv_Runtime
