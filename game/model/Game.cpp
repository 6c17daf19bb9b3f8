/*
 * Holds the rules for a run's counters and its start and end. StartGame and RestartGame reset the
 * counters before generating the first map, AddCompleteMapNum advances them, EndRun and Settlement
 * each take effect once until the next Reset, and ClearGame removes the pieces.
 */
#include "game/model/Game.h"

#include <stdexcept>
#include <vector>

#include "engine/core/Prefs.h"
#include "framework/core/IOrv_Mod_Data.h"
#include "framework/core/IOrv_Mod_Event.h"
#include "framework/core/IOrv_Mod_Log.h"
#include "framework/core/IOrv_Mod_UI.h"
#include "framework/core/Orv.h"
#include "game/model/EventDefine.h"
#include "game/model/IJigsawUnitView.h"
#include "game/model/JigsawUnitData.h"
#include "game/model/JigsawUnitDataManager.h"
#include "game/model/PieceSizeChoice.h"
#include "game/model/PreferenceKeys.h"
#include "game/model/SH_MapData.h"
#include "tables/SH_TableData.h"

using Orv_Runtime::Orv;

const TplDataMap& Game::Tables() {
  const auto& datas = SH_TableData::Instance()->Datas();
  if (!datas) throw std::logic_error("the game tables are not loaded");
  return *datas;
}

void Game::Reset() {
  const auto& sundry = *Tables().Sundry;
  HightCompleteNum = engine::Prefs::GetInt(PreferenceKeys::HightCompleteMapNumKey, 0);
  RewardUnitNum = sundry.InitOneJigsawUnit();
  CompleteNum = 0;
  GameTime = sundry.GameTime();
  JigsawUnitDataManager::Instance()->JigsawUnitDataGenID = 1;
  m_EndReason = RunEnd::None;
  m_SettlementOpened = false;
  // Keeps the best count from before the run, since HightCompleteNum rises during play.
  m_BestAtStart = HightCompleteNum;
}

void Game::EndRun(RunEnd reason) {
  // The first reason stands until Reset, so a later end cannot overwrite it.
  if (m_EndReason == RunEnd::None) m_EndReason = reason;
}

void Game::StartGame() {
  Reset();
  ++m_RunsStarted;
  SH_MapData::Instance()->GeneratorMap(1);
}

void Game::RestartGame() {
  Reset();
  ++m_RunsStarted;
  SH_MapData::Instance()->GeneratorMap(1);
  // Sent last, so that listeners find the counters reset and the new map generated.
  Orv::Event->Call(EventDefine::EventRestartGame);
}

int32_t Game::GetShapeNum() { return PieceSizeChoice::Choose(Tables().JigsawUnit->DataList(), CompleteNum); }

void Game::AddCompleteMapNum() {
  ++CompleteNum;
  if (HightCompleteNum < CompleteNum) {
    HightCompleteNum = CompleteNum;
    engine::Prefs::SetInt(PreferenceKeys::HightCompleteMapNumKey, HightCompleteNum);
    engine::Prefs::Save();
  }
  const int32_t k = Tables().Sundry->EachMapJigsawUnitReward();
  // A k of 0 turns the reward off and must be tested before the modulo. With k = 3, boards 3, 6
  // and 9 each give one piece.
  if (k != 0 && CompleteNum % k == 0) {
    ++RewardUnitNum;
    Orv::Event->Call(EventDefine::EventRewardUnitAdd);
  }
}

void Game::Settlement() {
  // One settlement screen per run, whichever end reaches it first.
  if (m_SettlementOpened) return;
  // Set before the screen is looked up, so a missing one is logged once per run.
  m_SettlementOpened = true;
  if (!Orv::UI || !SettlementPanelType) {
    Orv::Log->LogError("Settlement: no settlement screen to open", {});
    return;
  }
  Orv::UI->OpenPanel(*SettlementPanelType, Orv_Runtime::Orv_UIPanelGroupName::None, nullptr, {});
}

void Game::ClearGame() {
  const auto* all = Orv::Data->GetAllForID<JigsawUnitData>();
  if (!all) return;
  // The records are copied out first, so changes to the live table cannot disturb the loop below,
  // and the shared pointers keep each record alive until its turn.
  std::vector<std::shared_ptr<JigsawUnitData>> records;
  records.reserve(all->size());
  for (const auto& [id, record] : *all)
    if (auto piece = std::dynamic_pointer_cast<JigsawUnitData>(record)) records.push_back(std::move(piece));
  for (const auto& record : records) {
    // The view is reached through its record, so it is destroyed before the record goes back to
    // the pool.
    if (auto view = record->GetLinkView()) view->DestroyView();
    record->BackPool();
  }
}
