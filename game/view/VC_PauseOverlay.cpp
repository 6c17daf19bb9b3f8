/*
 * Build lays out the hidden cover, and OnCreated later wires its tap and the lifecycle event.
 * Pause and Continue form a pair guarded by m_Shown, so the hold taken in this object's name is
 * released once, be it by tap, disabling or disposal.
 */
#include "game/view/VC_PauseOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_UILayerNames.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/model/GameTextKeys.h"

using namespace Orv_Runtime;

namespace {
constexpr engine::Color kPauseDim{0.02f, 0.03f, 0.08f, 0.72f};
}  // namespace

void VC_PauseOverlay::Build(engine::Transform* parent) {
  auto go = engine::GameObject::Create(kName, parent);
  engine::Transform* t = go->transform();
  // Anchors in opposite corners with no extra size make the cover fill its parent.
  t->SetAnchors({0, 0}, {1, 1});
  t->SetSizeDelta({0, 0});
  // Its own canvas, sorted above the dialog layers, with its own ray caster.
  auto canvas = go->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  // The order comes from the Tip layer; 12000 serves only when there is no UI module to ask.
  canvas->SetSortingOrder(Orv::UI ? Orv::UI->GetSortingOrder(Orv_UILayerNames::Tip) : 12000);
  go->AddComponent<engine::GraphicRaycaster>();
  go->AddComponent<engine::ScreenCover>();  // the screen's root keeps to the safe area, the cover not
  auto dim = go->AddComponent<engine::Image>();
  dim->SetColor(kPauseDim);
  // The dim image catches every press on the cover for the button below; the label takes no rays,
  // so it does not get in the way of a tap.
  dim->raycastTarget = true;
  go->AddComponent<engine::Button>()->transition = engine::Selectable::Transition::None;

  auto label = engine::GameObject::Create("Text", t);
  label->transform()->SetAnchors({0, 0.5f}, {1, 0.5f});
  label->transform()->SetSizeDelta({0, 140});
  auto text = label->AddComponent<engine::Text>();
  text->SetFontSize(72);
  text->SetColor(engine::Color::White());
  text->SetAlignment(engine::TextAlign::MiddleCenter);
  text->raycastTarget = false;
  go->SetActive(false);
}

void VC_PauseOverlay::OnCreated() {
  Orv_UIViewContainer::OnCreated();
  m_Text = GetViewComponent<Orv_UITextmesh>("Text");
  if (m_Text) m_Text->SetI18nKey(std::string(GameTextKeys::TapToContinue));
  if (auto button = Root() ? Root()->gameObject()->GetComponent<engine::Button>() : nullptr) {
    std::weak_ptr<Orv_Entity> alive = weak_from_this();
    button->onClick.AddListener([this, alive] {
      if (alive.lock()) Continue();
    });
  }
  Orv::Event->Add(this);
}

void VC_PauseOverlay::OnDisabled() {
  Orv_UIViewContainer::OnDisabled();
  // A screen that goes away takes its hold with it.
  if (m_Shown) Continue();
}

void VC_PauseOverlay::Dispose() {
  // The hold is registered under this object's address, so it must be given back before the object
  // goes.
  if (m_Shown) Continue();
  if (Orv::Event) Orv::Event->Remove(this);
  Orv_UIViewContainer::Dispose();
}

void VC_PauseOverlay::OnLifecycleEvent(const Orv_ObjectPtr& data) {
  auto ev = std::dynamic_pointer_cast<Orv_LifecycleEvent>(data);
  // Only going to the background is acted on; the return is ignored, so the cover waits for the
  // tap. An unset m_InPlay counts as no run.
  if (!ev || ev->Kind != engine::LifecycleEvent::WillEnterBackground) return;
  if (m_InPlay && m_InPlay()) Pause();
}

void VC_PauseOverlay::Pause() {
  if (m_Shown || !Root()) return;
  m_Shown = true;
  Orv_Lifecycle::HoldPause(this);
  SetActive(true);
  Root()->SetAsLastSibling();
}

void VC_PauseOverlay::Continue() {
  if (!m_Shown) return;
  // Cleared before SetActive(false), so if hiding leads to OnDisabled, that finds nothing shown
  // and does not release a second time.
  m_Shown = false;
  SetActive(false);
  Orv_Lifecycle::ReleasePause(this);
}
