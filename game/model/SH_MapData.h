#pragma once
// The board of the current run and its rules: generation from a map-table row, the preview
// of a dragged piece, writing a dropped piece, and completion, which rewards time, removes
// the pieces, counts the map and generates the next board. Views redraw on its events.
#include <cstdint>
#include <vector>

#include "framework/core/Orv_Singleton.h"
#include "game/model/MapGrid.h"

class JigsawUnitData;

class SH_MapData : public Orv_Runtime::Orv_Singleton<SH_MapData> {
 public:
  MapGrid MapDatas;
  std::vector<int32_t> LightingDatas;
  // The piece record whose preview LightingDatas is (0: none). A drop writes only its own
  // preview, so a second finger's preview can never place the first finger's piece.
  int32_t LightingOwnerID = 0;
  std::vector<int32_t> UsingJigsaws;
  int32_t CurCheckStartIndex = 0;

  int32_t GetCurMapType() const { return m_CurMapType; }

  void GeneratorMap(int32_t type);
  void CheckLightMap(int32_t startIndex, const JigsawUnitData& unit);
  void ClearLightingMap();
  // Writes the preview into the board for piece `id`; false (nothing written) when the lit
  // cells are not that piece's preview.
  bool ApplyMapJigsawUnitLight(int32_t id);
  bool HasLightingFor(int32_t id) const { return !LightingDatas.empty() && LightingOwnerID == id; }
  void ClearMapJigsawUnit(int32_t id);
  void CheckMapComplete();

 private:
  int32_t m_CurMapType = 0;
};
