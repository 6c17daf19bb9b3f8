#pragma once
// The state of one timed run: the countdown, the maps completed, the best count ever
// reached (kept in the preference store) and the reward pieces in stock.
#include <cstdint>

#include "framework/core/Orv_Singleton.h"
#include "framework/core/Orv_Type.h"

class TplDataMap;

// Why a run ended; None while it is played.
enum class RunEnd { None, TimeUp, NoMoves, GaveUp };

class Game : public Orv_Runtime::Orv_Singleton<Game> {
 public:
  int32_t RewardUnitNum = 0;
  int32_t HightCompleteNum = 0;
  int32_t CompleteNum = 0;
  int32_t GameTime = 0;

  // The settlement screen's class; the screens register it so that the run can open it.
  static inline const Orv_Runtime::Orv_Type* SettlementPanelType = nullptr;

  void Reset();
  void StartGame();
  void RestartGame();
  int32_t GetShapeNum();
  void AddCompleteMapNum();
  void Settlement();
  void ClearGame();

  // Ends the run in play for `reason`: from then on drops and snaps change nothing. The
  // first reason holds; Reset() starts the next run. Does not open the settlement screen.
  void EndRun(RunEnd reason);
  bool IsRunOver() const { return m_EndReason != RunEnd::None; }
  RunEnd EndReason() const { return m_EndReason; }
  // How many runs StartGame and RestartGame have started in this program run.
  int RunsStarted() const { return m_RunsStarted; }
  // Whether this run has beaten the best count it started with.
  bool IsNewBest() const { return CompleteNum > m_BestAtStart; }

  // The loaded tables; throws std::logic_error before the table service has loaded them.
  static const TplDataMap& Tables();

 private:
  RunEnd m_EndReason = RunEnd::None;
  bool m_SettlementOpened = false;
  int32_t m_BestAtStart = 0;
  int m_RunsStarted = 0;
};
