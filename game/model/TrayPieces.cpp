/*
 * Gives what a new piece is fitted against, taking a piece in mid-drop as already placed: its
 * shape is left out of the tray's shapes, and its previewed cells are filled in a copy of the
 * board.
 */
#include "game/model/TrayPieces.h"

#include "framework/core/IOrv_Mod_Data.h"
#include "framework/core/Orv.h"
#include "game/model/IJigsawUnitView.h"
#include "game/model/JigsawUnitData.h"
#include "game/model/SH_MapData.h"

using Orv_Runtime::Orv;

namespace TrayPieces {

std::vector<MapGrid> OtherShapes() {
  std::vector<MapGrid> shapes;
  const auto* records = Orv::Data ? Orv::Data->GetAllForID<JigsawUnitData>() : nullptr;
  if (!records) return shapes;
  SH_MapData* map = SH_MapData::Instance();
  for (const auto& [id, base] : *records) {
    auto record = std::dynamic_pointer_cast<JigsawUnitData>(base);
    if (!record || record->IsUsing || record->Shape.empty()) continue;
    if (map->HasLightingFor(static_cast<int32_t>(id))) continue;  // being dropped
    auto view = record->GetLinkView();
    if (view && view->InTray()) shapes.push_back(record->Shape);
  }
  return shapes;
}

MapGrid BoardAsTaken() {
  SH_MapData* map = SH_MapData::Instance();
  MapGrid board = map->MapDatas;
  if (board.empty() || board[0].empty()) return board;
  const size_t W = board[0].size();
  // A preview index counts cells row by row, so on a board 5 wide index 7 is row 1, column 2;
  // indices off the board and cells already filled are passed over.
  for (int32_t idx : map->LightingDatas)
    if (idx >= 0 && static_cast<size_t>(idx) < W * board.size() && board[idx / W][idx % W] == kMapCellEmpty)
      board[idx / W][idx % W] = kMapCellObstacle;
  return board;
}

}  // namespace TrayPieces
