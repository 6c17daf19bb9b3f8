/*
 * Loads the sprite asynchronously and keeps the image in a waiting colour until the load ends.
 * Awake starts the load, the callback restores the colour and sets the sprite, and OnDestroy gives
 * the sprite back.
 */
#include "game/templates/MC_TemplateSprite.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/core/IOrv_Mod_LocalImg.h"
#include "framework/core/Orv.h"

using namespace Orv_Runtime;

namespace {
bool Same(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
}  // namespace

void MC_TemplateSprite::Awake() {
  if (SpritePath.empty() || !Orv::LocalImg) return;
  if (auto image = gameObject()->GetComponent<engine::Image>(); image && !image->sprite()) {
    m_Color = image->color();
    // Without a placeholder this is the image's own colour at zero alpha.
    m_WaitColor = Placeholder.value_or(engine::Color{m_Color.r, m_Color.g, m_Color.b, 0});
    image->SetColor(m_WaitColor);
    image->SetAwaitingPicture(true);
    m_Waiting = true;
  }
  // The object may be gone when the load ends, so the callback checks this pointer before it
  // touches a member.
  std::weak_ptr<engine::Component> self = weak_from_this();
  const std::string path = SpritePath;
  Orv::LocalImg->LoadSpriteAsync(path).Then([this, self, path](const engine::SpritePtr& sprite) {
    auto alive = self.lock();
    // Comes before the null check, so a failed load ends the waiting too.
    if (alive && !m_Gone) EndWaiting();
    if (!sprite) return;
    if (!alive || m_Gone) {
      if (Orv::LocalImg) Orv::LocalImg->ReleaseSprite(path);
      return;
    }
    // Held even if the image already has another sprite; OnDestroy then releases it.
    m_Holding = true;
    auto image = gameObject()->GetComponent<engine::Image>();
    if (image && !image->sprite()) image->SetSprite(sprite);
  });
}

void MC_TemplateSprite::EndWaiting() {
  if (!m_Waiting) return;
  m_Waiting = false;
  auto image = gameObject()->GetComponent<engine::Image>();
  if (image) image->SetAwaitingPicture(false);
  if (image && Same(image->color(), m_WaitColor)) image->SetColor(m_Color);
}

void MC_TemplateSprite::OnDestroy() {
  m_Gone = true;
  if (m_Holding && Orv::LocalImg) Orv::LocalImg->ReleaseSprite(SpritePath);
  m_Holding = false;
}
