#include "game/view/VC_RewardUnitGroup.h"

#include "engine/core/GameObject.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_ValueRef.h"
#include "framework/ui/Orv_UIEmptyComponent.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/model/Game.h"
#include "game/model/JigsawUnitData.h"
#include "game/view/VC_JigsawUnit.h"

using namespace Orv_Runtime;

void VC_RewardUnitGroup::OnCreated() {
  Orv_UIViewContainer::OnCreated();
  m_Hold = GetViewComponent<Orv_UIEmptyComponent>("Hold");
  m_UnitNumText = GetViewComponent<Orv_UITextmesh>("Text (TMP)");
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
  if (Orv_ValueRef<int>::GetValue(argv) != -1) return;
  Game::Instance()->RewardUnitNum -= 1;
  UpdateUnitText();
}

void VC_RewardUnitGroup::OnEventRewardUnitAdd(const Orv_ObjectPtr&) {
  UpdateUnitText();
  GenOnUnit();
}

std::vector<std::shared_ptr<VC_JigsawUnit>> VC_RewardUnitGroup::RestingUnits() const {
  std::vector<std::shared_ptr<VC_JigsawUnit>> out;
  for (auto& w : m_Units)
    if (auto u = w.lock())
      if (u->Root() && u->JigsawUnitData && !u->JigsawUnitData->IsUsing) out.push_back(u);
  return out;
}
