#pragma once
// The state of one timed run: the countdown, the maps completed, the best count ever
// reached (kept in the preference store) and the reward pieces in stock.
#include <cstdint>

#include "framework/core/Orv_Singleton.h"
#include "framework/core/Orv_Type.h"

class TplDataMap;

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

  // The loaded tables; throws std::logic_error before the table service has loaded them.
  static const TplDataMap& Tables();
};
