/*
 * Runs the board from creation to completion. GeneratorMap fills MapDatas for a map type;
 * CheckLightMap records which cells a piece would cover and who owns that preview;
 * ApplyMapJigsawUnitLight writes the previewed cells into the board, so the preview has to be
 * computed first. CheckMapComplete then looks for empty cells and, when none is left, pays the
 * reward time, releases the pieces and generates the next board. New boards and preview changes
 * are announced through events.
 */
#include "game/model/SH_MapData.h"

#include <algorithm>
#include <string>

#include "framework/core/IOrv_Mod_Data.h"
#include "framework/core/IOrv_Mod_Event.h"
#include "framework/core/IOrv_Mod_Log.h"
#include "framework/core/IOrv_Mod_Sound.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_ValueRef.h"
#include "game/model/EventDefine.h"
#include "game/model/Game.h"
#include "game/model/IJigsawUnitView.h"
#include "game/model/JigsawUnitData.h"
#include "game/model/LightingRules.h"
#include "game/model/ObstacleRules.h"
#include "game/model/PieceSizeChoice.h"
#include "tables/SH_TableData.h"

using Orv_Runtime::Orv;

void SH_MapData::GeneratorMap(int32_t type) {
  m_CurMapType = type;
  auto row = Game::Tables().Map->GetOrDefault(type);
  if (!row) return;
  // Pieces of the old board must not stay listed, or the first placement on the new one would look
  // up and lock an old piece.
  UsingJigsaws.clear();
  if (row->Row < 1 || row->Col < 1) {
    Orv::Log->LogError("GeneratorMap: map Type {0} has a {1} x {2} board", {type, row->Row, row->Col});
    return;
  }
  ObstacleRules::PlacementResult result = ObstacleRules::Place(row->Row, row->Col, row->Obstacle);
  if (!result.Complete) {
    // The run goes on with the obstacles that could be placed.
    Orv::Log->LogError(
        "GeneratorMap: map Type {0} ({1} x {2}) cannot take {3} obstacles; kept {4} after {5} boards",
        {type, row->Row, row->Col, row->Obstacle, result.Placed, result.Attempts});
  }
  MapDatas = std::move(result.Grid);
  Orv::Event->Call(EventDefine::EventUpdateMap);
}

void SH_MapData::CheckLightMap(int32_t startIndex, const JigsawUnitData& unit) {
  CurCheckStartIndex = startIndex;
  // Compute writes straight into LightingDatas; on refusal ClearLightingMap also resets the owner
  // and the start index set above, and sends the update event itself.
  if (!LightingRules::Compute(MapDatas, startIndex, unit.Shape, static_cast<int32_t>(unit.ID()),
                              LightingDatas)) {
    ClearLightingMap();
    return;
  }
  LightingOwnerID = static_cast<int32_t>(unit.ID());
  Orv::Event->Call(EventDefine::EventUpdateLightingMap);
}

void SH_MapData::ClearLightingMap() {
  LightingDatas.clear();
  LightingOwnerID = 0;
  CurCheckStartIndex = 0;
  Orv::Event->Call(EventDefine::EventUpdateLightingMap);
}

bool SH_MapData::ApplyMapJigsawUnitLight(int32_t id) {
  if (!HasLightingFor(id)) {
    Orv::Log->LogWarning("ApplyMapJigsawUnitLight: the lit cells are not the preview of piece {0}", {id});
    return false;
  }
  // A piece being moved again is already listed. Adding it twice would make it its own
  // predecessor, and the code below would lock it.
  if (std::find(UsingJigsaws.begin(), UsingJigsaws.end(), id) == UsingJigsaws.end()) {
    UsingJigsaws.push_back(id);
    // Only the piece placed last may be moved again: placing a new one locks the one before.
    if (UsingJigsaws.size() >= 2) {
      auto previous = Orv::Data->Get<JigsawUnitData>(UsingJigsaws[UsingJigsaws.size() - 2], true);
      if (auto view = previous->GetLinkView()) view->SetDragEnable(false);
    }
  }
  // The old cells are freed before the new ones are written: a piece moved from cells 3 and 4 to 4
  // and 5 must leave 3 empty.
  ClearMapJigsawUnit(id);
  if (MapDatas.empty() || MapDatas[0].empty()) return true;
  const size_t W = MapDatas[0].size();
  for (int32_t idx : LightingDatas) {
    if (idx < 0 || static_cast<size_t>(idx) >= W * MapDatas.size()) continue;
    MapDatas[idx / W][idx % W] = id;
  }
  return true;
}

void SH_MapData::ClearMapJigsawUnit(int32_t id) {
  for (auto& row : MapDatas)
    for (auto& cell : row)
      if (cell == id) cell = 0;
}

void SH_MapData::CheckMapComplete() {
  // A snap that ends after the run has ended (time up or given up while it moved) counts
  // for nothing: the settlement screen already shows the run's result.
  if (Game::Instance()->IsRunOver()) return;
  // Obstacles are -1, so they count as filled; a single 0 cell keeps the board in play.
  for (const auto& row : MapDatas)
    for (int32_t cell : row)
      if (cell == 0) return;

  if (Orv::Sound) Orv::Sound->PlayAudio("Common/Audio/win.mp3");
  Game* game = Game::Instance();
  const auto& maps = *Game::Tables().Map;
  // Read while m_CurMapType still names the finished board; GeneratorMap below overwrites it.
  const int32_t reward = [&] {
    auto row = maps.GetOrDefault(m_CurMapType);
    return row ? row->RewardTime : 0;
  }();
  game->GameTime += reward;

  // A piece usually covers several cells, so its ID is collected once; otherwise its record would
  // go back to the pool repeatedly.
  std::vector<int32_t> ids;
  for (const auto& row : MapDatas)
    for (int32_t cell : row)
      if (cell > 0 && std::find(ids.begin(), ids.end(), cell) == ids.end()) ids.push_back(cell);
  for (int32_t id : ids) {
    auto record = Orv::Data->Get<JigsawUnitData>(id, true);
    // The view is found through the record's linked entity ID, so it is destroyed before the
    // record is given back.
    if (auto view = record->GetLinkView()) view->DestroyView();
    record->BackPool();
  }

  game->AddCompleteMapNum();
  Orv::Event->Call(EventDefine::EventMapComplete, Orv_Runtime::Orv_ValueRef<int>::Pack(reward));

  const auto& list = maps.DataList();
  if (list.empty()) return;
  // The last entry is the fallback when no range holds the count. With ranges 0 to 2 and 3 to 5, a
  // count of 3 takes the second entry, and so does 9.
  auto next = list.back();
  for (const auto& candidate : list) {
    if (PieceSizeChoice::InRange(candidate->Complete, game->CompleteNum)) {
      next = candidate;
      break;
    }
  }
  GeneratorMap(next->Type);
}
