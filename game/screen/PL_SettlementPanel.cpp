/*
 * Shows how a finished run ended and leads on to the next step. OnEnabled reads the counts, the
 * end reason and the new-best flag from Game at each showing, so the run's data must stay in place
 * until a button is pressed. Both buttons clear it first: one then restarts the run, the other
 * drops the game screen and opens the start screen.
 */
#include "game/screen/PL_SettlementPanel.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/core/Orv.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"
#include "framework/ui/Orv_UIButton.h"
#include "framework/ui/Orv_UIEmptyComponent.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/model/Game.h"
#include "game/model/GameTextKeys.h"
#include "game/screen/PL_JigsawGamePanel.h"
#include "game/screen/PL_StartGamePanel.h"

using namespace Orv_Runtime;

PL_SettlementPanel::PL_SettlementPanel() {
  _m_LayerName = Orv_UILayerNames::Backgroud;
  _m_WindowGroupName = Orv_UIPanelGroupName::Home;
  _m_TemplatePath = "Windows/Game/SettlementPanel.prefab";
  // It comes up under a finger that has just pressed (yes to giving up, a last drop): the
  // rest of a double tap must not land on "again" before the result has been seen.
  _m_OpeningSeconds = 0.3f;
}

void PL_SettlementPanel::OnCreated() {
  Orv_UIPanel::OnCreated();
  m_CompleteMapText = GetViewComponent<Orv_UITextmesh>("Bg/CompleteNumText");
  m_HightestText = GetViewComponent<Orv_UITextmesh>("Bg/HightesText");
  m_AgainBtn = GetViewComponent<Orv_UIButton>("Bg/AgainBtn");
  m_SureBtn = GetViewComponent<Orv_UIButton>("Bg/SureBtn");
  m_ReasonText = GetViewComponent<Orv_UITextmesh>("Bg/ReasonText");
  m_Banner = GetViewComponent<Orv_UIEmptyComponent>("Bg/Banner");
  m_NewBestText = GetViewComponent<Orv_UITextmesh>("Bg/NewBestText");
  if (m_AgainBtn) m_AgainBtn->AddListener([this] { OnAgain(); });
  if (m_SureBtn) m_SureBtn->AddListener([this] { OnSure(); });
  // Registered from creation until Dispose, not just while shown, so a language change also
  // reaches the panel while it is hidden.
  Orv::Event->Add(this);
}

void PL_SettlementPanel::Dispose() {
  Orv_UIPanel::Dispose();
  if (Orv::Event) Orv::Event->Remove(this);
}

// The best line joins a translated prefix and a number into plain text, so it has to be put
// together again here for the new language.
void PL_SettlementPanel::OnLanguageChangeEvent(const Orv_ObjectPtr&) {
  if (m_HightestText)
    m_HightestText->SetText(Orv_I18NLanguageUtil::GetI18nString("Quillet_Text_01") +
                            std::to_string(Game::Instance()->HightCompleteNum));
}

void PL_SettlementPanel::OnEnabled() {
  Orv_UIPanel::OnEnabled();
  Game* game = Game::Instance();
  if (m_CompleteMapText) m_CompleteMapText->SetText(std::to_string(game->CompleteNum));
  if (m_HightestText)
    m_HightestText->SetText(Orv_I18NLanguageUtil::GetI18nString("Quillet_Text_01") +
                            std::to_string(game->HightCompleteNum));
  const RunEnd reason = game->EndReason();
  if (m_ReasonText) {
    // Any reason other than NoMoves or GaveUp falls through to the time-up key. In that case the
    // text is hidden and the banner shown instead, so one of the two is visible, not both.
    const std::string_view key = reason == RunEnd::NoMoves  ? GameTextKeys::NoMovesLeft
                                 : reason == RunEnd::GaveUp ? GameTextKeys::GaveUp
                                                            : GameTextKeys::TimeUp;
    m_ReasonText->SetI18nKey(std::string(key));
    m_ReasonText->SetActive(reason == RunEnd::NoMoves || reason == RunEnd::GaveUp);
  }
  if (m_Banner) m_Banner->SetActive(reason != RunEnd::NoMoves && reason != RunEnd::GaveUp);
  if (m_NewBestText) {
    const bool newBest = game->IsNewBest();
    m_NewBestText->SetActive(newBest);
    if (newBest && m_NewBestText->Root()) {
      engine::Transform* t = m_NewBestText->Root();
      // Starts at a fifth of full size and grows to 1 in 0.45 seconds; the OutBack ease goes
      // slightly past full size before settling. The start scale is set at each showing, since the
      // last one left it at 1.
      t->SetLocalScale({0.2f, 0.2f, 1.f});
      auto grow = engine::Tweens::Scale(t, 1.f, 0.45f);
      grow->SetEase(engine::Ease::OutBack);
      grow->SetLink(t->gameObject());
    }
  }
}

// The old run is cleared before the new one begins, and this screen is closed by then, so
// RestartGame acts with the game screen no longer covered.
void PL_SettlementPanel::OnAgain() {
  Game::Instance()->ClearGame();
  CloseSelf();
  Game::Instance()->RestartGame();
}

// Here the game screen is destroyed as well, unlike in OnAgain, which needs it for the next run.
void PL_SettlementPanel::OnSure() {
  Game::Instance()->ClearGame();
  CloseSelf();
  Orv::UI->DestroyPanel<PL_JigsawGamePanel>();
  Orv::UI->OpenPanel<PL_StartGamePanel>();
}
