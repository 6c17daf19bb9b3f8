/*
 * Fills the tray with the number of slots the Sundry table gives. Creation only registers the fill
 * callback with a count of 0; enabling the view sets the real count, and the callback then gives a
 * slot its index and first piece.
 */
#include "game/view/VC_JigsawUnitGroup.h"

#include "engine/core/GameObject.h"
#include "framework/ui/Orv_UILayoutGroup.h"
#include "game/model/Game.h"
#include "game/view/VC_JigsawUnitItem.h"
#include "tables/TplDataMap.h"

using namespace Orv_Runtime;

void VC_JigsawUnitGroup::OnCreated() {
  Orv_UIViewContainer::OnCreated();
  m_LayoutGroup = GetViewComponent<Orv_UILayoutGroup>("Group", {std::string("Item")});
  if (m_LayoutGroup)
    m_LayoutGroup->InitLayoutView(
        0, [this](Orv_UILayoutGroup& g, int index, engine::GameObject* go) { OnGetUnitItem(&g, index, go); });
}

void VC_JigsawUnitGroup::OnEnabled() {
  Orv_UIViewContainer::OnEnabled();
  StartGame();
}

void VC_JigsawUnitGroup::StartGame() {
  if (m_LayoutGroup) m_LayoutGroup->SetLayoutItemCount(Game::Tables().Sundry->OptionalNumber());
}

void VC_JigsawUnitGroup::OnGetUnitItem(Orv_UILayoutGroup*, int index, engine::GameObject* go) {
  if (!go) return;
  auto slot = GetViewComponent<VC_JigsawUnitItem>(go->transform());
  if (!slot) return;
  // Must come before Init(), which spawns a piece for this index.
  slot->m_Index = index;
  slot->Init();
}

std::shared_ptr<VC_JigsawUnitItem> VC_JigsawUnitGroup::GetSlot(int index) {
  engine::GameObject* go = m_LayoutGroup ? m_LayoutGroup->GetLayoutItem(index) : nullptr;
  // An item that is switched off counts as no slot, so callers must expect null even for an index
  // the layout knows.
  return go && go->activeSelf() ? GetViewComponent<VC_JigsawUnitItem>(go->transform()) : nullptr;
}

int VC_JigsawUnitGroup::SlotCount() const { return Game::Tables().Sundry->OptionalNumber(); }

void VC_JigsawUnitGroup::ReplaceAll() {
  // Slots not laid out yet are passed over.
  for (int i = 0; i < SlotCount(); ++i)
    if (auto slot = GetSlot(i)) slot->Replace();
}
