/*
 * Swaps an image between two sprite paths while a pointer holds it. Press, release and disabling
 * all go through Show, which acts only when the state changes.
 */
#include "game/component/MC_PressedSprite.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/Orv_UIImage.h"

using namespace Orv_Runtime;

void MC_PressedSprite::Awake() {
  m_Image = Orv_Entity::Create<Orv_UIImage>(transform());
  m_Image->OnCreated();
}

void MC_PressedSprite::Show(bool pressed) {
  // Both paths are required, as a press without a normal sprite could not be undone.
  if (!m_Image || PressedSprite.empty() || NormalSprite.empty() || pressed == m_Pressed) return;
  m_Pressed = pressed;
  const std::string& path = pressed ? PressedSprite : NormalSprite;
  if (!path.empty()) m_Image->SetSpritePath(path);
}

void MC_PressedSprite::OnPointerDown(engine::PointerEventData&) {
  auto button = gameObject()->GetComponent<engine::Button>();
  if (button && !button->IsInteractable()) return;
  Show(true);
}

void MC_PressedSprite::OnPointerUp(engine::PointerEventData&) { Show(false); }

// Ends a press cut short by disabling, so the object does not return looking pressed.
void MC_PressedSprite::OnDisable() { Show(false); }

void MC_PressedSprite::OnDestroy() {
  if (m_Image) m_Image->Dispose();
  m_Image = nullptr;
}
