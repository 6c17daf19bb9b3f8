#pragma once
// The screen a run is played on: the one-second countdown, the board number, the best
// count and the current board's bonus seconds, the tray, the board and the reward holder.
#include <memory>

#include "framework/core/IOrv_EventHandler.h"
#include "framework/ui/LanguageChangeEvent.h"
#include "framework/ui/Orv_UIPanel.h"
#include "game/model/EventDefine.h"

namespace Orv_Runtime {
class Orv_UITextmesh;
class Orv_UIButton;
class Orv_Timer;
class Orv_UIEmptyComponent;
}  // namespace Orv_Runtime
class VC_ClockWait;
class VC_JigsawUnitGroup;
class VC_Map;
class VC_NewPiecesButton;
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
  std::shared_ptr<Orv_Runtime::Orv_UIButton> m_SettingsBtn;
  std::shared_ptr<VC_JigsawUnitGroup> m_JigsawUnitGroup;
  std::shared_ptr<VC_Map> m_Map;
  std::shared_ptr<VC_RewardUnitGroup> m_RewardUnitGroup;
  std::shared_ptr<Orv_Runtime::Orv_Timer> m_Timer;
  // "No moves left", shown when the run has reached a dead end.
  std::shared_ptr<Orv_Runtime::Orv_UIEmptyComponent> m_NoMoves;
  std::shared_ptr<Orv_Runtime::Orv_UITextmesh> m_NoMovesText;
  // Looks for a dead end while the run is played; then waits the beat before settlement.
  std::shared_ptr<Orv_Runtime::Orv_Timer> m_MoveCheckTimer;
  std::shared_ptr<Orv_Runtime::Orv_Timer> m_DeadEndTimer;
  std::shared_ptr<VC_PauseOverlay> m_PauseOverlay;
  // The way out of a stuck board, and the note that the clock waits for the first pick-up.
  std::shared_ptr<VC_NewPiecesButton> m_NewPieces;
  std::shared_ptr<VC_ClockWait> m_ClockWait;

  // Seconds between the dead end being shown and the settlement screen.
  static constexpr float kDeadEndBeatSeconds = 1.6f;
  // From this many seconds left the clock warns: red, a pulse and a tick each second.
  static constexpr int kLowTimeSeconds = 10;

  ORV_EVENT_HANDLERS(PL_JigsawGamePanel, ORV_EVENT_HANDLE(EventDefine::EventUpdateMap, OnEventUpdateMap),
                     ORV_EVENT_HANDLE(EventDefine::EventRestartGame, OnEventRestartGame),
                     ORV_EVENT_HANDLE(Orv_Runtime::Orv_EventId::Of<Orv_Runtime::LanguageChangeEvent>(),
                                      OnLanguageChangeEvent))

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
  void OnLanguageChangeEvent(const Orv_Runtime::Orv_ObjectPtr& argv);
  // The give-up button and the back key: asks first, the clock held meanwhile.
  void OnGiveUp();
  // The give-up itself, once confirmed.
  void GiveUp();
  // A hold on the run's clock and its dead-end checks, taken while a dialog or card covers
  // the screen: they stand while any hold lives and go on when the last one is dropped, so
  // holds may overlap and nest (a dialog asked twice, settings over a question). The
  // background and the "Tap to continue" cover hold the whole framework (Orv_Lifecycle).
  using ClockHold = std::shared_ptr<void>;
  static ClockHold HoldClock();
  static bool ClockHeld();
  bool TimerRunning() const { return m_Timer != nullptr; }
  // Ends the run when nothing can be placed (see MoveRules) and no way out is left; true
  // when it did.
  bool CheckDeadEnd();
  // The run's clock waits, shown full, until the first piece is picked up.
  void WaitForFirstPickUp();
  bool ClockWaiting() const;
  // "New pieces": the whole tray replaced for NewPiecesRule::kCostSeconds of the clock.
  void OnNewPieces();
  bool NewPiecesAffordable() const;

 private:
  void StopMoveChecks();
  void StopDeadEndBeat();
  void ShowLowTime(int secondsLeft);
  void BindWayOut();
  void WaitNoMore();
  // Pauses or resumes the clock's timers as the holds say.
  void ApplyClockHolds();
  static void ApplyOpenPanelClockHolds();
  bool m_LowTimeShown = false;
};
