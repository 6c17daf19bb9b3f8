#pragma once
// The record of one piece: its cells inside the bounding box, where it last landed on the
// board and whether it has been placed.
#include <memory>

#include "framework/core/Orv_BaseData.h"
#include "game/model/MapGrid.h"

class IJigsawUnitView;

class JigsawUnitData : public Orv_Runtime::Orv_BaseData {
 public:
  MapGrid Shape;
  int32_t SnapMapStartIndex = 0;
  bool IsUsing = false;

  void Clear() override {
    Orv_BaseData::Clear();
    Shape.clear();
    SnapMapStartIndex = 0;
    IsUsing = false;
  }

  // The piece view linked to this record, when it still exists.
  std::shared_ptr<IJigsawUnitView> GetLinkView() const;
};
