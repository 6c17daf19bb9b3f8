/*
 * Runs a panel's life on screen: showing it, holding back its first picture, deciding when it
 * accepts presses, and closing it at once or after a delay. Show either starts a draw hold or
 * stamps the moment of appearance; UpdateDrawHold later ends the hold and makes the same stamp,
 * which TakesPresses measures against. Closing and destroying go through the UI module by panel
 * code. The animated variant adds a scale-in on top of the same path.
 */
#include "framework/ui/Orv_UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/DrawHold.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_Timer.h"
#include "framework/ui/Orv_PanelCode.h"

namespace Orv_Runtime {

Orv_UIPanel::~Orv_UIPanel() = default;

int Orv_UIPanel::hashcode() {
  // Set by the UI module when it makes the panel; a panel made by other means asks once.
  if (m_HashCode == 0) m_HashCode = Orv_PanelCodeOf(typeid(*this));
  return m_HashCode;
}

int Orv_UIPanel::CurSortOrder() { return Orv::UI ? Orv::UI->GetSortingOrder(_m_LayerName) : 0; }

void Orv_UIPanel::OnCreated() { Orv_UIViewContainer::OnCreated(); }

void Orv_UIPanel::OnEnabled() { Orv_UIViewContainer::OnEnabled(); }

// A hidden panel must not be closed later by a countdown from its previous showing.
void Orv_UIPanel::OnDisabled() {
  Orv_UIViewContainer::OnDisabled();
  StopCloseDelayTimer();
}

void Orv_UIPanel::Dispose() {
  Orv_UIViewContainer::Dispose();
  if (engine::Transform* root = Root()) {
    if (Orv::Gobj) Orv::Gobj->ReleaseAssetInstance(root->gameObject()->shared_from_this());
  }
  StopCloseDelayTimer();
}

void Orv_UIPanel::Show() {
  engine::Transform* root = Root();
  // Read before SetActive, which would make the answer useless. Showing a panel that is already
  // visible just brings it to the front, without a new hold or opening delay.
  const bool fromHidden = root && !root->gameObject()->activeInHierarchy();
  SetActive(true);
  if (root) root->SetAsLastSibling();
  if (!fromHidden) return;
  // Its images have begun to load as it woke; those not cached yet hold it back.
  if (engine::PicturesPending(root)) {
    auto hold = root->gameObject()->GetComponent<engine::DrawHold>();
    if (!hold) hold = root->gameObject()->AddComponent<engine::DrawHold>();
    hold->SetEnabled(true);
    m_DrawHeld = true;
    m_DrawHeldSince = engine::Time::unscaledTime();
    return;
  }
  ReleaseDrawHold();
}

bool Orv_UIPanel::UpdateDrawHold() {
  if (!m_DrawHeld) return false;
  engine::Transform* root = Root();
  // The hold ends when the pictures are in, the panel is hidden or the time limit is reached,
  // whichever comes first.
  if (root && root->gameObject()->activeInHierarchy() && engine::PicturesPending(root) &&
      engine::Time::unscaledTime() - m_DrawHeldSince < kMaxDrawHoldSeconds)
    return true;
  ReleaseDrawHold();
  return false;
}

// The stamps are taken here and not in Show, so the opening time counts from when the panel can be
// seen, not from when it began to load.
void Orv_UIPanel::ReleaseDrawHold() {
  m_DrawHeld = false;
  if (engine::Transform* root = Root())
    if (auto hold = root->gameObject()->GetComponent<engine::DrawHold>()) hold->SetEnabled(false);
  m_ShownFrame = engine::Time::frameCount();
  m_ShownAt = engine::Time::unscaledTime();
}

// With an opening of 0.2 s, a panel released in frame 100 at 5.0 s takes presses from frame 101 at
// the earliest, and not before about 5.2 s. The small tolerance keeps rounding from costing
// another frame.
bool Orv_UIPanel::TakesPresses() const {
  // The frame it came into sight draws it; input is read at the start of the next one.
  return !m_DrawHeld && engine::Time::frameCount() > m_ShownFrame &&
         engine::Time::unscaledTime() - m_ShownAt >= _m_OpeningSeconds - 1e-4;
}

void Orv_UIPanel::Hide() { SetActive(false); }

void Orv_UIPanel::CloseSelf() {
  if (Orv::UI) Orv::UI->ClosePanel(hashcode());
}

void Orv_UIPanel::DestroySelf() {
  if (Orv::UI) Orv::UI->DestroyPanel(hashcode());
}

void Orv_UIPanel::CloseSelfDelay(float time, bool ignoreTimeScale) {
  // Zero returns before the stop below, so a countdown already running goes on; any other value
  // replaces it.
  if (time == 0.f) return;
  StopCloseDelayTimer();
  std::weak_ptr<Orv_Entity> weak = weak_from_this();
  _m_CloseDelayTimer = Orv::Timer->GetTimer(
      time, true,
      [weak] {
        auto self = std::static_pointer_cast<Orv_UIPanel>(weak.lock());
        if (!self) return;
        // Cleared first, because closing may disable the panel, and OnDisabled would then hand
        // this firing timer back to the pool.
        self->_m_CloseDelayTimer = nullptr;
        self->CloseSelf();
      },
      ignoreTimeScale);
  if (!_m_CloseDelayTimer->IsOver()) _m_CloseDelayTimer->Start();
}

void Orv_UIPanel::StopCloseDelayTimer() {
  if (!_m_CloseDelayTimer) return;
  _m_CloseDelayTimer->BackPool();
  _m_CloseDelayTimer = nullptr;
}

void Orv_UIAniPanel::Show() {
  engine::Transform* node = _m_AniNode ? _m_AniNode->Root() : nullptr;
  // Must be read before the base Show activates the node, or the scale-in would never play.
  const bool wasActive = node && node->gameObject()->activeInHierarchy();
  Orv_UIPanel::Show();
  if (node && !wasActive) {
    node->SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(node, engine::Vec3{1, 1, 1}, kScaleInSeconds)->SetEase(engine::Ease::OutBack);
  }
}

void Orv_UIAniPanel::Hide() { SetActive(false); }

void Orv_UIAniPanel::Dispose() {
  // The tween is killed before the base class releases the object it animates.
  if (engine::Transform* node = _m_AniNode ? _m_AniNode->Root() : nullptr) engine::Tweens::Kill(node, false);
  Orv_UIPanel::Dispose();
}

}  // namespace Orv_Runtime
