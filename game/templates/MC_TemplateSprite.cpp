#include "game/templates/MC_TemplateSprite.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/core/IOrv_Mod_LocalImg.h"
#include "framework/core/Orv.h"

using namespace Orv_Runtime;

void MC_TemplateSprite::Awake() {
  if (SpritePath.empty() || !Orv::LocalImg) return;
  std::weak_ptr<engine::Component> self = weak_from_this();
  const std::string path = SpritePath;
  Orv::LocalImg->LoadSpriteAsync(path).Then([this, self, path](const engine::SpritePtr& sprite) {
    auto alive = self.lock();
    if (!sprite) return;
    if (!alive || m_Gone) {
      if (Orv::LocalImg) Orv::LocalImg->ReleaseSprite(path);
      return;
    }
    m_Holding = true;
    auto image = gameObject()->GetComponent<engine::Image>();
    if (image && !image->sprite()) image->SetSprite(sprite);
  });
}

void MC_TemplateSprite::OnDestroy() {
  m_Gone = true;
  if (m_Holding && Orv::LocalImg) Orv::LocalImg->ReleaseSprite(SpritePath);
  m_Holding = false;
}
