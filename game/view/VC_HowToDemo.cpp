#include "game/view/VC_HowToDemo.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace {
// The piece rests at half size in the slot, as tray pieces do.
constexpr float kRestScale = 0.5f;
// The hand waits this far below the point it goes to.
constexpr engine::Vec2 kHandAway{40, -90};
}  // namespace

void VC_HowToDemo::OnCreated() {
  Orv_UIViewContainer::OnCreated();
  if (!Root()) return;
  m_Piece = Root()->Find("Piece");
  m_Hand = Root()->Find("Hand");
  const engine::Transform* slot = Root()->Find("Slot");
  const engine::Transform* board = Root()->Find("Board");
  if (slot) m_From = slot->anchoredPosition();
  // The piece (a lying pair) covers the board's top row.
  if (board) m_To = board->anchoredPosition() + engine::Vec2{0, 36};
}

void VC_HowToDemo::OnEnabled() {
  Orv_UIViewContainer::OnEnabled();
  m_Playing = true;
  PlayOnce();
}

void VC_HowToDemo::OnDisabled() {
  Stop();
  Orv_UIViewContainer::OnDisabled();
}

void VC_HowToDemo::Dispose() {
  Stop();
  Orv_UIViewContainer::Dispose();
}

void VC_HowToDemo::Stop() {
  m_Playing = false;
  if (m_Piece) engine::Tweens::Kill(m_Piece);
  if (m_Hand) engine::Tweens::Kill(m_Hand);
}

void VC_HowToDemo::PlayOnce() {
  if (!m_Playing || !m_Piece || !m_Hand) return;
  engine::Tweens::Kill(m_Piece);
  engine::Tweens::Kill(m_Hand);
  m_Piece->SetAnchoredPosition(m_From);
  m_Piece->SetLocalScale({kRestScale, kRestScale, 1});
  const engine::Vec2 onFrom = m_From - kFingertip;
  const engine::Vec2 onTo = m_To - kFingertip;
  m_Hand->SetAnchoredPosition(onFrom + kHandAway);

  auto hand = engine::Tweens::CreateSequence();
  hand->Append(engine::Tweens::AnchorPos(m_Hand, onFrom, 0.45f)->SetEase(engine::Ease::OutQuad));
  hand->AppendInterval(0.2f);
  hand->Append(engine::Tweens::AnchorPos(m_Hand, onTo, 0.8f)->SetEase(engine::Ease::InOutQuad));
  hand->AppendInterval(0.25f);
  hand->Append(engine::Tweens::AnchorPos(m_Hand, onTo + kHandAway, 0.4f)->SetEase(engine::Ease::InQuad));
  hand->AppendInterval(kLoopSeconds - 2.1f);
  hand->SetTarget(m_Hand);
  hand->SetLink(m_Hand->gameObject());
  std::weak_ptr<Orv_Runtime::Orv_Entity> alive = weak_from_this();
  hand->OnComplete([this, alive] {
    if (alive.lock()) PlayOnce();
  });

  // Picked up as the hand presses (it grows to the board's size), carried along, dropped.
  auto piece = engine::Tweens::CreateSequence();
  piece->AppendInterval(0.45f);
  piece->Append(engine::Tweens::Scale(m_Piece, 1.f, 0.2f)->SetEase(engine::Ease::OutBack));
  piece->Append(engine::Tweens::AnchorPos(m_Piece, m_To, 0.8f)->SetEase(engine::Ease::InOutQuad));
  piece->SetTarget(m_Piece);
  piece->SetLink(m_Piece->gameObject());
}
