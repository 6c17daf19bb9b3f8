/*
 * Connects the shared sprite loading to a SpriteRenderer found on the root object at creation. The
 * renderer is held weakly and looked up on each use, so calls do nothing once it is gone.
 */
#include "framework/ui/Orv_UISpriteRender.h"

namespace Orv_Runtime {

void Orv_UISpriteRender::OnCreated() {
  Orv_UISpriteView::OnCreated();
  if (engine::Transform* root = Root()) m_Image = root->gameObject()->GetComponent<engine::SpriteRenderer>();
}

bool Orv_UISpriteRender::ShowSprite(const engine::SpritePtr& sprite) {
  auto renderer = m_Image.Get();
  if (!renderer) return false;
  renderer->SetSprite(sprite);
  return true;
}

// A null material is passed in when gray is switched off.
void Orv_UISpriteRender::ApplyMaterial(engine::MaterialPtr mat) {
  if (auto renderer = m_Image.Get()) renderer->SetSharedMaterial(std::move(mat));
}

void Orv_UISpriteRender::SetAlpha(float alpha) {
  if (auto renderer = m_Image.Get()) renderer->color.a = alpha;
}

}  // namespace Orv_Runtime
