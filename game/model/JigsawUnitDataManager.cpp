/*
 * Creates piece records in two steps: NewRecord checks the cell count, registers an emptied record
 * under the next ID and advances the counter, then the calling method fills in the shape.
 * GenJigsawUnitData grows the shape freely, while GenTrayJigsawUnitData hands the board and the
 * other tray shapes to FittingPiece.
 */
#include "game/model/JigsawUnitDataManager.h"

#include <limits>
#include <stdexcept>

#include "framework/core/IOrv_Mod_Data.h"
#include "framework/core/Orv.h"
#include "game/model/FittingPiece.h"
#include "game/model/PieceGrowth.h"
#include "game/model/TrayPieces.h"
#include "game/model/UT_CommonTool.h"

std::shared_ptr<JigsawUnitData> JigsawUnitDataManager::NewRecord(int32_t shapeNum) {
  if (shapeNum < PieceGrowth::kMinCells || shapeNum > PieceGrowth::kMaxCells) {
    throw std::invalid_argument("GenJigsawUnitData: piece cell count " + std::to_string(shapeNum) +
                                " is outside 1 to 20 (check the JigsawUnit table)");
  }
  // The board keeps piece IDs in 32-bit cells.
  if (JigsawUnitDataGenID > std::numeric_limits<int32_t>::max())
    throw std::overflow_error("GenJigsawUnitData: piece IDs of this run are used up");
  auto record = Orv_Runtime::Orv::Data->Get<JigsawUnitData>(JigsawUnitDataGenID, true);
  // Emptied before the caller sets the shape, so a snap index or placed flag from earlier use
  // cannot carry over.
  record->Clear();
  // Advanced only after Get has returned, so a throw there leaves the ID unused.
  ++JigsawUnitDataGenID;
  return record;
}

std::shared_ptr<JigsawUnitData> JigsawUnitDataManager::GenJigsawUnitData(int32_t shapeNum) {
  UT_Random random = UT_CommonTool::NewRandom();
  auto record = NewRecord(shapeNum);
  record->Shape = PieceGrowth::Grow(shapeNum, random);
  return record;
}

std::shared_ptr<JigsawUnitData> JigsawUnitDataManager::GenTrayJigsawUnitData(int32_t shapeNum) {
  UT_Random random = UT_CommonTool::NewRandom();
  // What the tray holds and the board is taken before this record exists.
  const std::vector<MapGrid> others = TrayPieces::OtherShapes();
  const MapGrid board = TrayPieces::BoardAsTaken();
  auto record = NewRecord(shapeNum);
  record->Shape = FittingPiece::Grow(board, others, shapeNum, random);
  return record;
}
