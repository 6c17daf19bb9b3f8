/*
 * Forwards presses to m_OnPress and shows the translated label with its price, rebuilt on a
 * language change. The owner pushes in the affordable and stuck states; losing affordability dims
 * the image and also ends the pulse.
 */
#include "game/view/VC_NewPiecesButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/core/IOrv_Mod_Event.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_Format.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"
#include "framework/ui/Orv_UIButton.h"
#include "framework/ui/Orv_UIImage.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/model/GameTextKeys.h"
#include "game/model/NewPiecesRule.h"

using namespace Orv_Runtime;

void VC_NewPiecesButton::OnCreated() {
  Orv_UIViewContainer::OnCreated();
  m_Button = GetViewComponent<Orv_UIButton>("");
  m_Image = GetViewComponent<Orv_UIImage>("");
  m_Text = GetViewComponent<Orv_UITextmesh>("Text");
  // The listener checks this weak pointer before it touches `this`, since a press could arrive
  // after the view is gone.
  std::weak_ptr<Orv_Entity> alive = weak_from_this();
  if (m_Button)
    m_Button->AddListener([this, alive] {
      if (alive.lock() && m_OnPress) m_OnPress();
    });
  ShowLabel();
  Orv::Event->Add(this);
}

void VC_NewPiecesButton::Dispose() {
  // The pulse loops without end, so it is stopped while the root can still be reached.
  if (Root()) engine::Tweens::Kill(Root());
  if (Orv::Event) Orv::Event->Remove(this);
  Orv_UIViewContainer::Dispose();
}

void VC_NewPiecesButton::OnLanguageChangeEvent(const Orv_ObjectPtr&) { ShowLabel(); }

void VC_NewPiecesButton::ShowLabel() {
  if (m_Text)
    m_Text->SetText(Orv_Format(Orv_I18NLanguageUtil::GetI18nString(std::string(GameTextKeys::NewPieces)),
                               {NewPiecesRule::kCostSeconds}));
}

void VC_NewPiecesButton::SetAffordable(bool affordable) {
  m_Affordable = affordable;
  if (m_Image) m_Image->SetAlpha(affordable ? 1.f : 0.45f);
  if (!affordable) ShowStuck(false);
}

void VC_NewPiecesButton::ShowStuck(bool stuck) {
  // Repeating the current state returns early, so frequent calls do not restart the pulse from its
  // beginning.
  if (stuck == m_Stuck || !Root()) return;
  m_Stuck = stuck;
  engine::Transform* t = Root();
  engine::Tweens::Kill(t);
  // A killed pulse can leave the scale anywhere between 1 and 1.15.
  t->SetLocalScale({1, 1, 1});
  if (!stuck) return;
  auto seq = engine::Tweens::CreateSequence();
  seq->Append(engine::Tweens::Scale(t, 1.15f, 0.35f)->SetEase(engine::Ease::OutQuad));
  seq->Append(engine::Tweens::Scale(t, 1.f, 0.35f)->SetEase(engine::Ease::InOutQuad));
  seq->SetLoops(-1);
  seq->SetTarget(t);
  seq->SetLink(t->gameObject());
}
