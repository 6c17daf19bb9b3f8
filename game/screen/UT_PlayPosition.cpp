/*
 * Takes a snapshot of the player's possible moves from the tray and the placed pieces, and hands
 * it to the dead-end rule. Stuck reads the board at the time of the call, so take a new snapshot
 * once the tray or the board has changed.
 */
#include "game/screen/UT_PlayPosition.h"

#include "framework/core/IOrv_Mod_Data.h"
#include "framework/core/Orv.h"
#include "game/model/JigsawUnitData.h"
#include "game/model/SH_MapData.h"
#include "game/view/VC_JigsawUnit.h"
#include "game/view/VC_JigsawUnitGroup.h"
#include "game/view/VC_JigsawUnitItem.h"

using Orv_Runtime::Orv;

UT_PlayPosition UT_PlayPosition::Read(VC_JigsawUnitGroup& tray) {
  UT_PlayPosition p;
  for (int i = 0; i < tray.SlotCount(); ++i) {
    auto slot = tray.GetSlot(i);
    if (!slot) continue;
    auto unit = slot->CurrentUnit();
    // A slot with no unit or no unit data counts as waiting too. A resting, an empty and a used
    // piece's slot together give one shape and the flag.
    if (slot->IsCountingDown() || !unit || !unit->JigsawUnitData) {
      p.SlotCountingDown = true;  // a new piece is on its way
      continue;
    }
    if (!unit->JigsawUnitData->IsUsing) p.Resting.push_back(unit->JigsawUnitData->Shape);
  }
  // Only the piece placed last on this board may be picked up again.
  const auto& placed = SH_MapData::Instance()->UsingJigsaws;
  if (!placed.empty() && Orv::Data && Orv::Data->Has<JigsawUnitData>(placed.back())) {
    auto record = Orv::Data->Get<JigsawUnitData>(placed.back(), false);
    if (record && record->IsUsing) p.LastPlaced = MoveRules::MovablePiece{placed.back(), record->Shape};
  }
  return p;
}

bool UT_PlayPosition::Stuck(int rewardPieces) const {
  return MoveRules::IsDeadEnd(
      {SH_MapData::Instance()->MapDatas, Resting, rewardPieces, SlotCountingDown, LastPlaced});
}
