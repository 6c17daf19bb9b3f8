/*
 * Runs the play screen: one timer counts the run's seconds down and a faster one looks for a
 * position without moves. A run ends here by time, by a dead end or by giving up; each way stops
 * both timers, records the reason with EndRun and then calls Settlement, for a dead end only after
 * a short beat. Dialogs pause both timers through a shared count of holds. Map and language events
 * redraw the labels, and a restart event refills the pieces and runs Init again.
 */
#include "game/screen/PL_JigsawGamePanel.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/core/IOrv_Mod_Sound.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_Format.h"
#include "framework/core/Orv_Timer.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"
#include "framework/ui/Orv_UIButton.h"
#include "framework/ui/Orv_UIEmptyComponent.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/model/Game.h"
#include "game/model/GameTextKeys.h"
#include "game/model/JigsawUnitData.h"
#include "game/model/SH_MapData.h"
#include "game/screen/PL_ConfirmDialog.h"
#include "game/screen/PL_SettingsPanel.h"
#include "game/screen/UT_PlayPosition.h"
#include "game/view/VC_JigsawUnit.h"
#include "game/view/VC_JigsawUnitGroup.h"
#include "game/view/VC_JigsawUnitItem.h"
#include "game/view/VC_Map.h"
#include "game/view/VC_NewPiecesButton.h"
#include "game/view/VC_PauseOverlay.h"
#include "game/view/VC_RewardUnitGroup.h"
#include "tables/TplDataMap.h"

using namespace Orv_Runtime;

PL_JigsawGamePanel::PL_JigsawGamePanel() {
  _m_LayerName = Orv_UILayerNames::Backgroud;
  _m_WindowGroupName = Orv_UIPanelGroupName::Home;
  _m_TemplatePath = "Windows/Game/JigsawGamePanel.prefab";
}

void PL_JigsawGamePanel::OnCreated() {
  Orv_UIPanel::OnCreated();
  m_HightMapNumText = GetViewComponent<Orv_UITextmesh>("Top/HightMapNumText");
  m_TimerText = GetViewComponent<Orv_UITextmesh>("Top/GameTimeText");
  m_CurMapNumText = GetViewComponent<Orv_UITextmesh>("CurMapNumText");
  m_RewadTimeText = GetViewComponent<Orv_UITextmesh>("RewadTimeText");
  m_GiveupBtn = GetViewComponent<Orv_UIButton>("GiveUpBtn");
  m_Map = GetViewComponent<VC_Map>("MapGroup");
  m_JigsawUnitGroup = GetViewComponent<VC_JigsawUnitGroup>("UnitGroup");
  m_RewardUnitGroup = GetViewComponent<VC_RewardUnitGroup>("RewardUnit");
  m_NoMoves = GetViewComponent<Orv_UIEmptyComponent>("NoMoves");
  m_NoMovesText = GetViewComponent<Orv_UITextmesh>("NoMoves/Text");
  m_SettingsBtn = GetViewComponent<Orv_UIButton>("Top/SettingsBtn");
  if (m_GiveupBtn) m_GiveupBtn->AddListener([this] { OnGiveUp(); });
  // The settings keep the clock held until they close (their close callback owns the hold).
  if (m_SettingsBtn) m_SettingsBtn->AddListener([] { PL_SettingsPanel::Open([hold = HoldClock()] {}); });
  // "Tap to continue" over a run that was sent to the background.
  VC_PauseOverlay::Build(Root());
  m_PauseOverlay = GetViewComponent<VC_PauseOverlay>(VC_PauseOverlay::kName);
  if (m_PauseOverlay) m_PauseOverlay->m_InPlay = [this] { return TimerRunning(); };
  BindWayOut();
  Orv::Event->Add(this);
}

void PL_JigsawGamePanel::OnEnabled() {
  Orv_UIPanel::OnEnabled();
  Init();
}

void PL_JigsawGamePanel::Init() {
  if (m_NoMoves) m_NoMoves->SetActive(false);
  // A beat left from the last run would otherwise settle the new one.
  StopDeadEndBeat();
  WaitForFirstPickUp();
  UpdateCurMapNum();
  UpdateHightMapNum();
  UpdateRewardTime();
}

void PL_JigsawGamePanel::StartTimer() {
  // Drops the timers of an earlier start, so that two countdowns do not run at once.
  StopTimer();
  m_Timer = Orv::Timer->GetTimer(
      1, false, [this] { Tick(); }, true);
  m_Timer->StartAndInvoke();
  StopMoveChecks();
  m_MoveCheckTimer = Orv::Timer->GetTimer(
      0.2f, false, [this] { CheckDeadEnd(); }, true);
  m_MoveCheckTimer->Start();
  // A hold taken before these timers existed has not reached them, so it is applied here.
  ApplyClockHolds();
}

void PL_JigsawGamePanel::StopDeadEndBeat() {
  if (!m_DeadEndTimer) return;
  // The member is cleared before the timer is stopped and handed back, so nothing run by those
  // calls can reach it or return it to the pool twice.
  auto timer = std::move(m_DeadEndTimer);
  m_DeadEndTimer = nullptr;
  timer->Stop();
  timer->BackPool();
}

void PL_JigsawGamePanel::StopMoveChecks() {
  if (!m_MoveCheckTimer) return;
  auto timer = std::move(m_MoveCheckTimer);
  m_MoveCheckTimer = nullptr;
  timer->Stop();
  timer->BackPool();
}

void PL_JigsawGamePanel::StopTimer() {
  // Comes before the early return, so the checks stop even when there is no countdown.
  StopMoveChecks();
  if (!m_Timer) return;
  auto timer = std::move(m_Timer);
  m_Timer = nullptr;
  timer->Stop();
  timer->BackPool();
}

void PL_JigsawGamePanel::Tick() {
  Game* game = Game::Instance();
  if (m_TimerText) m_TimerText->SetText(std::to_string(game->GameTime) + "s");
  ShowLowTime(game->GameTime);
  // Shown first, then lowered: from 2 the ticks show 2, 1 and 0, and the one that shows 0 leaves
  // -1 and ends the run.
  game->GameTime -= 1;
  if (m_NewPieces) m_NewPieces->SetAffordable(NewPiecesAffordable());
  if (game->GameTime < 0) {
    StopTimer();
    game->EndRun(RunEnd::TimeUp);
    if (Orv::Sound) Orv::Sound->PlayAudio("Common/Audio/timeup.mp3");
    game->Settlement();
  }
}

void PL_JigsawGamePanel::ShowLowTime(int secondsLeft) {
  if (!m_TimerText || !m_TimerText->Root()) return;
  engine::Transform* t = m_TimerText->Root();
  const bool low = secondsLeft <= kLowTimeSeconds && secondsLeft >= 0;
  if (!low) {
    if (m_LowTimeShown) {
      engine::Tweens::Kill(t);
      t->SetLocalScale({1, 1, 1});
      m_TimerText->SetColor(engine::Color::White());
    }
    m_LowTimeShown = false;
    return;
  }
  m_LowTimeShown = true;
  m_TimerText->SetColor(engine::Color{1.f, 0.32f, 0.30f, 1.f});
  // A beat a second: the clock swells and settles back.
  engine::Tweens::Kill(t);
  // The pulse takes 0.45 seconds, so it has settled before the next tick a second later.
  t->SetLocalScale({1.3f, 1.3f, 1.f});
  auto pulse = engine::Tweens::Scale(t, 1.f, 0.45f);
  pulse->SetEase(engine::Ease::OutQuad);
  pulse->SetTarget(t);
  pulse->SetLink(t->gameObject());
  // Silent at 0, where Tick plays the time-up sound instead.
  if (secondsLeft > 0 && Orv::Sound) Orv::Sound->PlayAudio("Common/Audio/tick.mp3");
}

// Returns true only when this call ends the run. Being stuck is not the end while new pieces can
// be afforded: the button shows it instead, and since both are judged anew at each check, the run
// ends on the first check that finds no way out.
bool PL_JigsawGamePanel::CheckDeadEnd() {
  Game* game = Game::Instance();
  if (game->IsRunOver() || !m_JigsawUnitGroup) return false;
  const bool stuck = UT_PlayPosition::Read(*m_JigsawUnitGroup).Stuck(game->RewardUnitNum);
  const bool wayOut = stuck && NewPiecesAffordable();
  if (m_NewPieces) {
    m_NewPieces->SetAffordable(NewPiecesAffordable());
    m_NewPieces->ShowStuck(wayOut);
  }
  if (!stuck || wayOut) return false;

  // The run is over from here, but Settlement waits for the beat, so that the notice and the
  // marked pieces can be seen.
  game->EndRun(RunEnd::NoMoves);
  StopTimer();
  if (m_NoMoves) m_NoMoves->SetActive(true);
  if (m_NoMovesText) m_NoMovesText->SetI18nKey(std::string(GameTextKeys::NoMovesLeft));
  for (int i = 0; i < m_JigsawUnitGroup->SlotCount(); ++i)
    if (auto slot = m_JigsawUnitGroup->GetSlot(i))
      if (auto unit = slot->CurrentUnit(); unit && unit->JigsawUnitData && !unit->JigsawUnitData->IsUsing)
        unit->ShowStuck();
  if (Orv::Sound) Orv::Sound->PlayAudio("Common/Audio/timeup.mp3");
  // The panel may be gone when the beat fires; its member is touched only if the lock succeeds,
  // while Settlement runs either way.
  std::weak_ptr<Orv_Entity> weak = shared_from_this();
  m_DeadEndTimer = Orv::Timer->GetTimer(
      kDeadEndBeatSeconds, true,
      [this, weak] {
        // A one-shot timer goes back to its pool by itself once it has fired.
        if (weak.lock()) m_DeadEndTimer = nullptr;
        Game::Instance()->Settlement();
      },
      true);
  m_DeadEndTimer->Start();
  return true;
}

// Shows the map being played, not those finished: with 3 complete it reads 4.
void PL_JigsawGamePanel::UpdateCurMapNum() {
  if (m_CurMapNumText)
    m_CurMapNumText->SetText(Orv_I18NLanguageUtil::GetI18nString("Quillet_Text_03") +
                             std::to_string(Game::Instance()->CompleteNum + 1));
}

void PL_JigsawGamePanel::UpdateHightMapNum() {
  if (m_HightMapNumText)
    m_HightMapNumText->SetText(Orv_I18NLanguageUtil::GetI18nString("Quillet_Text_01") +
                               std::to_string(Game::Instance()->HightCompleteNum));
}

void PL_JigsawGamePanel::UpdateRewardTime() {
  if (!m_RewadTimeText) return;
  auto row = Game::Tables().Map->GetOrDefault(SH_MapData::Instance()->GetCurMapType());
  if (!row) return;
  m_RewadTimeText->SetText(
      Orv_Format("{0} +{1}s", {Orv_I18NLanguageUtil::GetI18nString("Quillet_Text_04"), row->RewardTime}));
}

void PL_JigsawGamePanel::OnEventUpdateMap(const Orv_ObjectPtr&) {
  UpdateCurMapNum();
  UpdateHightMapNum();
  UpdateRewardTime();
}

void PL_JigsawGamePanel::OnEventRestartGame(const Orv_ObjectPtr&) {
  if (m_JigsawUnitGroup) m_JigsawUnitGroup->StartGame();
  if (m_RewardUnitGroup) m_RewardUnitGroup->StartGame();
  Init();
}

void PL_JigsawGamePanel::OnDisabled() {
  Orv_UIPanel::OnDisabled();
  // The dead-end beat is left to run, so that a run already over is still settled; Init and
  // Dispose cancel it.
  StopTimer();
}

void PL_JigsawGamePanel::Dispose() {
  StopDeadEndBeat();
  Orv_UIPanel::Dispose();
  if (Orv::Event) Orv::Event->Remove(this);
}

void PL_JigsawGamePanel::OnLanguageChangeEvent(const Orv_ObjectPtr&) {
  UpdateCurMapNum();
  UpdateHightMapNum();
  UpdateRewardTime();
}

namespace {
// One count for all dialogs, kept outside the panel so that it outlasts it.
int g_ClockHolds = 0;
}  // namespace

// Copies of the returned hold share one count, given back when the last copy goes. Only the steps
// from 0 to 1 and from 1 to 0 reach the timers: with two holds, releasing one leaves 1 and the
// clock stays paused.
PL_JigsawGamePanel::ClockHold PL_JigsawGamePanel::HoldClock() {
  if (++g_ClockHolds == 1) ApplyOpenPanelClockHolds();
  return ClockHold(&g_ClockHolds, [](void*) {
    if (--g_ClockHolds == 0) ApplyOpenPanelClockHolds();
  });
}

bool PL_JigsawGamePanel::ClockHeld() { return g_ClockHolds > 0; }

// Sets the timers from the count instead of toggling them, so it serves both a change of the count
// and timers just made.
void PL_JigsawGamePanel::ApplyClockHolds() {
  // No dead end is called while a dialog covers the board either.
  for (auto* timer : {m_Timer.get(), m_MoveCheckTimer.get()}) {
    if (!timer) continue;
    if (ClockHeld())
      timer->Pause();
    else
      timer->Resume();
  }
}

void PL_JigsawGamePanel::ApplyOpenPanelClockHolds() {
  // A dialog may outlive this screen; its hold reaches the screen that is open then.
  if (auto panel = Orv::UI ? Orv::UI->GetPanel<PL_JigsawGamePanel>() : nullptr) panel->ApplyClockHolds();
}

void PL_JigsawGamePanel::OnGiveUp() {
  // The run has already ended (time up): nothing left to give up.
  if (!m_Timer && !ClockWaiting()) return;
  // Both answers keep the hold: it goes when the question does, answered or replaced.
  ClockHold hold = HoldClock();
  PL_ConfirmDialog::Ask(
      std::string(GameTextKeys::GiveUpQuestion),
      [hold] {
        // The panel is looked up at answer time, as the one that asked may be closed by then.
        if (auto panel = Orv::UI ? Orv::UI->GetPanel<PL_JigsawGamePanel>() : nullptr) panel->GiveUp();
      },
      [hold] {});
}

void PL_JigsawGamePanel::GiveUp() {
  // Checked again, because the run may have ended between the question and the answer.
  if (!m_Timer && !ClockWaiting()) return;
  // Both the timer and the wait are ended, since a run can be given up before its clock has
  // started.
  StopTimer();
  WaitNoMore();
  Game::Instance()->EndRun(RunEnd::GaveUp);
  Game::Instance()->Settlement();
}
