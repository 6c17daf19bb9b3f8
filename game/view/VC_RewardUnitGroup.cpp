/*
 * Fills a holder with reward pieces, as many as Game's RewardUnitNum, and shows that number. Game
 * keeps the count; this view lowers it when a holder update carries -1, the index its pieces are
 * spawned with. Pieces are held weakly, so m_Units does not keep them alive.
 */
#include "game/view/VC_RewardUnitGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_ValueRef.h"
#include "framework/ui/Orv_UIEmptyComponent.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/model/Game.h"
#include "game/model/JigsawUnitData.h"
#include "game/view/VC_JigsawUnit.h"
#include "game/view/VC_JigsawUnitHandOn.h"

using namespace Orv_Runtime;

void VC_RewardUnitGroup::OnCreated() {
  Orv_UIViewContainer::OnCreated();
  m_Hold = GetViewComponent<Orv_UIEmptyComponent>("Hold");
  m_UnitNumText = GetViewComponent<Orv_UITextmesh>("Text (TMP)");
  // A press anywhere in the holder picks up the top reward piece.
  if (Root()) {
    if (auto bg = Root()->gameObject()->GetComponent<engine::Image>()) bg->raycastTarget = true;
    auto handOn = Root()->gameObject()->AddComponent<VC_JigsawUnitHandOn>();
    std::weak_ptr<Orv_Entity> alive = shared_from_this();
    // The piece is chosen at the moment of the press. Units are listed in the order they were
    // spawned, so back() is the newest one still resting; with none left, null means there is
    // nothing to drag.
    handOn->Target = [this, alive]() -> std::shared_ptr<VC_JigsawUnitDrag> {
      if (!alive.lock()) return nullptr;
      auto resting = RestingUnits();
      return resting.empty() ? nullptr : resting.back()->m_Drag;
    };
  }
  Orv::Event->Add(this);
}

void VC_RewardUnitGroup::OnEnabled() {
  Orv_UIViewContainer::OnEnabled();
  StartGame();
}

void VC_RewardUnitGroup::Dispose() {
  if (Orv::Event) Orv::Event->Remove(this);
  Orv_UIViewContainer::Dispose();
}

void VC_RewardUnitGroup::StartGame() {
  const int n = Game::Instance()->RewardUnitNum;
  for (int i = 0; i < n; ++i) GenOnUnit();
  UpdateUnitText();
}

void VC_RewardUnitGroup::GenOnUnit() {
  VC_JigsawUnit::Spawn(shared_from_this(), m_Hold, -1,
                       [this](const std::shared_ptr<VC_JigsawUnit>& unit) { m_Units.push_back(unit); });
}

void VC_RewardUnitGroup::UpdateUnitText() {
  if (m_UnitNumText) m_UnitNumText->SetText("x" + std::to_string(Game::Instance()->RewardUnitNum));
}

void VC_RewardUnitGroup::OnEventHolderJigsawUnitUpdate(const Orv_ObjectPtr& argv) {
  // Tray slots use the same event with their own index, so any value but -1 belongs to another
  // holder.
  if (Orv_ValueRef<int>::GetValue(argv) != -1) return;
  Game::Instance()->RewardUnitNum -= 1;
  UpdateUnitText();
}

void VC_RewardUnitGroup::OnEventRewardUnitAdd(const Orv_ObjectPtr&) {
  // The count is only read here, so the sender must have raised it before the event for the label
  // to show the new piece.
  UpdateUnitText();
  GenOnUnit();
}

std::vector<std::shared_ptr<VC_JigsawUnit>> VC_RewardUnitGroup::RestingUnits() const {
  std::vector<std::shared_ptr<VC_JigsawUnit>> out;
  // Skips pieces that are gone, have no root or data, or are in use, and keeps the spawn order
  // that the press handler relies on.
  for (auto& w : m_Units)
    if (auto u = w.lock())
      if (u->Root() && u->JigsawUnitData && !u->JigsawUnitData->IsUsing) out.push_back(u);
  return out;
}
