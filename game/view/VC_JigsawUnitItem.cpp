/*
 * Keeps one tray slot stocked. When its piece is placed, the holder event brings a new one at
 * once, but a mask and a countdown hold it back until the refresh time has passed. Pieces arrive
 * through a callback, so m_Unit changes only when the new instance is there. Init() and Replace()
 * give a piece without a wait.
 */
#include "game/view/VC_JigsawUnitItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_Timer.h"
#include "framework/core/Orv_ValueRef.h"
#include "framework/ui/Orv_UIEmptyComponent.h"
#include "framework/ui/Orv_UIImage.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/model/Game.h"
#include "game/model/JigsawUnitData.h"
#include "game/view/VC_JigsawUnit.h"
#include "game/view/VC_JigsawUnitHandOn.h"
#include "tables/TplDataMap.h"

using namespace Orv_Runtime;

namespace {
constexpr const char* kEnableBg = "Common/Pack/Atlas/ic_jigsawEnable.png";
constexpr const char* kDisableBg = "Common/Pack/Atlas/ic_jigsawDisable.png";
}  // namespace

void VC_JigsawUnitItem::OnCreated() {
  Orv_UIViewContainer::OnCreated();
  m_Bg = GetViewComponent<Orv_UIImage>("");
  m_Hold = GetViewComponent<Orv_UIEmptyComponent>("Hold");
  m_Mask = GetViewComponent<Orv_UIEmptyComponent>("Mask");
  m_TimerText = GetViewComponent<Orv_UITextmesh>("Mask/Text (TMP)");
  // The mask is as small as the piece: its seconds run past it rather than lose the "s".
  if (m_TimerText && m_TimerText->Target()) {
    m_TimerText->Target()->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    m_TimerText->Target()->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  }
  // A press anywhere in the slot picks up its piece, except while the slot counts down
  // (its mask then keeps the new piece, as presses on the piece itself find).
  if (m_Bg && m_Bg->Target()) m_Bg->Target()->raycastTarget = true;
  if (Root()) {
    auto handOn = Root()->gameObject()->AddComponent<VC_JigsawUnitHandOn>();
    // The component sits on the game object and holds a raw this, so it tests that the view is
    // still alive before using it.
    std::weak_ptr<Orv_Entity> alive = shared_from_this();
    handOn->Target = [this, alive]() -> std::shared_ptr<VC_JigsawUnitDrag> {
      if (!alive.lock() || IsCountingDown()) return nullptr;
      auto unit = CurrentUnit();
      // A piece already placed belongs to the board, even if this slot still refers to it.
      if (!unit || !unit->JigsawUnitData || unit->JigsawUnitData->IsUsing) return nullptr;
      return unit->m_Drag;
    };
  }
  Orv::Event->Add(this);
}

void VC_JigsawUnitItem::OnDisabled() {
  Orv_UIViewContainer::OnDisabled();
  StopTimer();
}

void VC_JigsawUnitItem::Dispose() {
  StopTimer();
  if (Orv::Event) Orv::Event->Remove(this);
  Orv_UIViewContainer::Dispose();
}

void VC_JigsawUnitItem::SetData(int index) {
  m_Index = index;
  Init();
}

void VC_JigsawUnitItem::Init() {
  GenNewJigsawUnit();
  if (m_Bg) m_Bg->SetSpritePath(kEnableBg);
  if (m_Mask) m_Mask->SetActive(false);
}

void VC_JigsawUnitItem::GenNewJigsawUnit() {
  VC_JigsawUnit::Spawn(shared_from_this(), m_Hold, m_Index,
                       [this](const std::shared_ptr<VC_JigsawUnit>& unit) {
                         m_Unit = unit;
                         if (m_Mask && m_Mask->rectTransform()) {
                           // The countdown's mask covers the piece as it rests.
                           m_Mask->rectTransform()->SetSizeDelta(unit->m_Size);
                           m_Mask->rectTransform()->SetLocalScale({unit->m_Scale, unit->m_Scale, 1});
                         }
                       });
}

void VC_JigsawUnitItem::OnEventHolderJigsawUnitUpdate(const Orv_ObjectPtr& argv) {
  // The event reaches every listening slot; only the one whose index it carries refills. A reward
  // piece's -1 matches none.
  if (Orv_ValueRef<int>::GetValue(argv) != m_Index) return;
  GenNewJigsawUnit();
  StartTimer();
}

void VC_JigsawUnitItem::Replace() {
  StopTimer();
  if (m_Bg) m_Bg->SetSpritePath(kEnableBg);
  if (m_Mask) m_Mask->SetActive(false);
  // A piece on the board is left alone. For one still resting here, the record is kept in a local
  // pointer, as it goes back to its pool after the view is destroyed.
  if (auto unit = CurrentUnit(); unit && unit->JigsawUnitData && !unit->JigsawUnitData->IsUsing) {
    auto record = unit->JigsawUnitData;
    unit->DestroyView();
    record->BackPool();
  }
  m_Unit.reset();
  GenNewJigsawUnit();
}

void VC_JigsawUnitItem::StartTimer() {
  if (m_Bg) m_Bg->SetSpritePath(kDisableBg);
  if (m_Mask) m_Mask->SetActive(true);
  // A countdown still running is ended first, so two timers never share m_Time.
  StopTimer();
  m_Time = Game::Tables().Sundry->JigsawUnitRefreshTime();
  m_Timer = Orv::Timer->GetTimer(
      1, false, [this] { Tick(); }, true);
  // The first tick comes at once, so m_Timer must be assigned by then: with a refresh time of 0
  // that tick already stops it.
  m_Timer->StartAndInvoke();
}

void VC_JigsawUnitItem::Tick() {
  if (m_TimerText) m_TimerText->SetText(std::to_string(m_Time) + "s");
  // From 3, the ticks write "3s", "2s", "1s" and "0s"; the last takes m_Time to -1 and opens the
  // slot, three intervals after the start.
  m_Time -= 1;
  if (m_Time < 0) {
    StopTimer();
    if (m_Bg) m_Bg->SetSpritePath(kEnableBg);
    if (m_Mask) m_Mask->SetActive(false);
  }
}

void VC_JigsawUnitItem::StopTimer() {
  if (!m_Timer) return;
  m_Timer->Stop();
  m_Timer->BackPool();
  // Cleared once the timer is back in its pool, so that a second call does nothing.
  m_Timer = nullptr;
}
