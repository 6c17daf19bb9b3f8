#pragma once
#include <cstdint>
#include <memory>

#include "framework/core/Orv_Singleton.h"
#include "game/model/JigsawUnitData.h"

class JigsawUnitDataManager : public Orv_Runtime::Orv_Singleton<JigsawUnitDataManager> {
 public:
  // The ID the next piece record gets; 1, 2, 3, ... within a run.
  int64_t JigsawUnitDataGenID = 1;

  // A new piece of shapeNum cells (1 to 20), registered in the data module under the
  // current ID. Throws std::invalid_argument for other counts, before any ID is used.
  std::shared_ptr<JigsawUnitData> GenJigsawUnitData(int32_t shapeNum);
  // The same for a tray slot: when neither the piece drawn nor any other tray piece fits the
  // board, a smaller one that fits (FittingPiece).
  std::shared_ptr<JigsawUnitData> GenTrayJigsawUnitData(int32_t shapeNum);
  void Reset() { JigsawUnitDataGenID = 1; }

 private:
  std::shared_ptr<JigsawUnitData> NewRecord(int32_t shapeNum);
};
