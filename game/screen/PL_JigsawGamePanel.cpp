#include "game/screen/PL_JigsawGamePanel.h"

#include "framework/core/Orv.h"
#include "framework/core/Orv_Format.h"
#include "framework/core/Orv_Timer.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"
#include "framework/ui/Orv_UIButton.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/model/Game.h"
#include "game/model/SH_MapData.h"
#include "game/view/VC_JigsawUnitGroup.h"
#include "game/view/VC_Map.h"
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
  if (m_GiveupBtn) m_GiveupBtn->AddListener([this] { OnGiveUp(); });
  // "Tap to continue" over a run that was sent to the background.
  VC_PauseOverlay::Build(Root());
  m_PauseOverlay = GetViewComponent<VC_PauseOverlay>(VC_PauseOverlay::kName);
  if (m_PauseOverlay) m_PauseOverlay->m_InPlay = [this] { return TimerRunning(); };
  Orv::Event->Add(this);
}

void PL_JigsawGamePanel::OnEnabled() {
  Orv_UIPanel::OnEnabled();
  Init();
}

void PL_JigsawGamePanel::Init() {
  StartTimer();
  UpdateCurMapNum();
  UpdateHightMapNum();
  UpdateRewardTime();
}

void PL_JigsawGamePanel::StartTimer() {
  StopTimer();
  m_Timer = Orv::Timer->GetTimer(
      1, false, [this] { Tick(); }, true);
  m_Timer->StartAndInvoke();
}

void PL_JigsawGamePanel::StopTimer() {
  if (!m_Timer) return;
  auto timer = std::move(m_Timer);
  m_Timer = nullptr;
  timer->Stop();
  timer->BackPool();
}

void PL_JigsawGamePanel::Tick() {
  Game* game = Game::Instance();
  if (m_TimerText) m_TimerText->SetText(std::to_string(game->GameTime) + "s");
  game->GameTime -= 1;
  if (game->GameTime < 0) {
    StopTimer();
    game->Settlement();
  }
}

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
  StopTimer();
}

void PL_JigsawGamePanel::Dispose() {
  Orv_UIPanel::Dispose();
  if (Orv::Event) Orv::Event->Remove(this);
}

void PL_JigsawGamePanel::OnGiveUp() {
  StopTimer();
  Game::Instance()->Settlement();
}
