#pragma once
// The screen a run is played on: the one-second countdown, the board number, the best
// count and the current board's bonus seconds, the tray, the board and the reward holder.
#include <memory>

#include "framework/core/IOrv_EventHandler.h"
#include "framework/ui/Orv_UIPanel.h"

namespace Orv_Runtime {
class Orv_UITextmesh;
class Orv_UIButton;
class Orv_Timer;
}  // namespace Orv_Runtime
class VC_JigsawUnitGroup;
class VC_Map;
class VC_PauseOverlay;
class VC_RewardUnitGroup;

class PL_JigsawGamePanel : public Orv_Runtime::Orv_UIPanel, public Orv_Runtime::IOrv_EventHandler {
 public:
  PL_JigsawGamePanel();

  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_TimerText;
  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_HightMapNumText;
  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_CurMapNumText;
  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_RewadTimeText;
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_GiveupBtn;
  std::shared_ptr<VC_JigsawUnitGroup> m_JigsawUnitGroup;
  std::shared_ptr<VC_Map> m_Map;
  std::shared_ptr<VC_RewardUnitGroup> m_RewardUnitGroup;
  std::shared_ptr<Orv_Runtime::Orv_Timer> m_Timer;
  std::shared_ptr<VC_PauseOverlay> m_PauseOverlay;

  ORV_EVENT_HANDLERS(PL_JigsawGamePanel, ORV_EVENT_HANDLE("EventUpdateMap", OnEventUpdateMap),
                     ORV_EVENT_HANDLE("EventRestartGame", OnEventRestartGame))

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Dispose() override;
  void Init();
  void StartTimer();
  void StopTimer();
  void Tick();
  void UpdateCurMapNum();
  void UpdateHightMapNum();
  void UpdateRewardTime();
  void OnEventUpdateMap(const Orv_Runtime::Orv_ObjectPtr& argv);
  void OnEventRestartGame(const Orv_Runtime::Orv_ObjectPtr& argv);
  void OnGiveUp();
  bool TimerRunning() const { return m_Timer != nullptr; }
};
