/*
 * Runs the start screen and decides whether the player sees the login or the start button. When
 * the compliance check has not passed, OnEnabled starts a coroutine that asks the store for the
 * current account and, if there is one, passes its id to StoreManager. The outcome comes back
 * through the event handlers, which switch the buttons, reword the login button or open a dialog.
 * StoreManager's LastRefusal links the steps: it decides whether the next login press repeats the
 * check or signs in. The panel listens for events only while m_Listening is set.
 */
#include "game/screen/PL_StartGamePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/store/StoreSdk.h"
#include "engine/ui/Text.h"
#include "framework/core/IOrv_Mod_Scene.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_Format.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"
#include "framework/ui/Orv_I18NTextmesh.h"
#include "framework/ui/Orv_UIButton.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/model/Game.h"
#include "game/model/GameTextKeys.h"
#include "game/screen/PL_ConfirmDialog.h"
#include "game/screen/PL_HowToPlayPanel.h"
#include "game/screen/PL_JigsawGamePanel.h"
#include "game/screen/PL_SettingsPanel.h"
#include "game/store/StoreLog.h"
#include "game/store/StoreManager.h"

using namespace Orv_Runtime;
using engine::store::StoreSdk;

PL_StartGamePanel::PL_StartGamePanel() {
  _m_LayerName = Orv_UILayerNames::Backgroud;
  _m_WindowGroupName = Orv_UIPanelGroupName::Home;
  _m_TemplatePath = "Windows/Start/StartGamePanel.prefab";
}

void PL_StartGamePanel::OnCreated() {
  Orv_UIPanel::OnCreated();
  m_StartBtn = GetViewComponent<Orv_UIButton>("StartBtn");
  m_LoginBtn = GetViewComponent<Orv_UIButton>("LoginBtn");
  m_HightestText = GetViewComponent<Orv_UITextmesh>("HightesText");
  m_SettingsBtn = GetViewComponent<Orv_UIButton>("SettingsBtn");
  m_HelpBtn = GetViewComponent<Orv_UIButton>("HelpBtn");
  if (m_StartBtn) m_StartBtn->AddListener([this] { OnStartClick(); });
  if (m_LoginBtn) m_LoginBtn->AddListener([this] { OnLoginClick(); });
  if (m_SettingsBtn) m_SettingsBtn->AddListener([] { PL_SettingsPanel::Open(); });
  if (m_HelpBtn) m_HelpBtn->AddListener([] { Orv::UI->OpenPanel<PL_HowToPlayPanel>(); });
  Orv::Event->Add(this);
  m_Listening = true;
}

void PL_StartGamePanel::OnEnabled() {
  Orv_UIPanel::OnEnabled();
  // Shown again after being hidden before the check passed: listen again, or the pass
  // would never reach the start button.
  if (!m_Listening && Orv::Event) {
    Orv::Event->Add(this);
    m_Listening = true;
  }
  // Every showing resets the game first; the best count is read from Game after that.
  Game::Instance()->Reset();
  if (Orv::Scene) Orv::Scene->HideBootMainCanvas();
  UpdateHightest();
  // Exactly one of the two buttons is shown at this point. Without a pass the store session begins
  // again at each showing, and its result may change the buttons later.
  const bool passed = StoreManager::Instance()->IsCheckCompliance;
  if (m_LoginBtn) m_LoginBtn->SetActive(!passed);
  if (m_StartBtn) m_StartBtn->SetActive(passed);
  if (!passed) Run(BeginStoreSession());
  PL_HowToPlayPanel::ShowOnFirstStart();
}

void PL_StartGamePanel::UpdateHightest() {
  if (!m_HightestText) return;
  m_HightestText->SetText(Orv_I18NLanguageUtil::GetI18nString("Quillet_Text_01") +
                          std::to_string(Game::Instance()->HightCompleteNum));
  CentreBestRow();
}

void PL_StartGamePanel::CentreBestRow() {
  // The crown and the text (left-aligned in its box) are centred together, whatever the
  // language and the count make the text's width.
  engine::Transform* icon = Root() ? Root()->Find("BestIcon") : nullptr;
  engine::Text* text = m_HightestText ? m_HightestText->Target() : nullptr;
  if (!icon || !text) return;
  engine::Transform* box = text->transform();
  constexpr float kGap = 12;
  const float iconWidth = icon->sizeDelta().x;
  // Text wider than its box counts as the box's width, so a long translation cannot push the row
  // further out.
  const float row = iconWidth + kGap + std::min(text->preferredWidth(), box->sizeDelta().x);
  // The row is centred on 0. With an icon 60 wide and text 200 wide in a box of 400, row is 272
  // and left is -136. The icon's centre goes to -106 and the box's to 136, which puts the box's
  // left edge at -64, 12 past the icon's right edge at -76.
  const float left = -row / 2;
  icon->SetAnchoredPosition({left + iconWidth / 2, icon->anchoredPosition().y});
  box->SetAnchoredPosition({left + iconWidth + kGap + box->sizeDelta().x / 2, box->anchoredPosition().y});
}

void PL_StartGamePanel::OnLanguageChangeEvent(const Orv_ObjectPtr&) { UpdateHightest(); }

void PL_StartGamePanel::ShowLoginAs(const std::string& labelKey, const std::string& hintKey) {
  if (!m_LoginBtn || !m_LoginBtn->Root()) return;
  // The loop holds pointers to the two keys, so nothing is copied until the assignment. A child or
  // text component that is not found is skipped, and the other is still set.
  for (auto [path, key] : {std::pair{"Text", &labelKey}, std::pair{"Hint", &hintKey}}) {
    engine::Transform* node = m_LoginBtn->Root()->Find(path);
    auto text = node ? node->gameObject()->GetComponent<Orv_I18NTextmesh>() : nullptr;
    if (!text) continue;
    text->I18NKey = *key;
    text->RefreshI18NShow();
  }
}

void PL_StartGamePanel::OnEventComplianceRefused(const Orv_ObjectPtr&) {
  const auto& refusal = StoreManager::Instance()->LastRefusal;
  if (!refusal) return;
  // OnLoginClick makes the same distinction on signedOut, so the wording here matches what the
  // press will do: sign in, or repeat the check.
  if (refusal->signedOut)
    ShowLoginAs("Quillet_Text_06", "Quillet_Text_16");
  else
    ShowLoginAs(std::string(GameTextKeys::TryAgain), refusal->adviceKey);
  if (m_LoginBtn) m_LoginBtn->SetActive(true);
  if (m_StartBtn) m_StartBtn->SetActive(false);
  std::vector<std::string> args;
  // Just this title takes the code as an argument: code 42 gives the list {"42"}, and other titles
  // get an empty list.
  if (refusal->titleKey == GameTextKeys::OtherRefusalTitle) args.push_back(std::to_string(refusal->code));
  PL_ConfirmDialog::Tell(refusal->titleKey, args, refusal->message, refusal->adviceKey);
}

void PL_StartGamePanel::OnEventSignInProblem(const Orv_ObjectPtr&) {
  const auto& problem = StoreManager::Instance()->LastSignInProblem;
  if (!problem) return;
  using namespace GameTextKeys;
  // A failure shows the store's own words; a held sign-in only what it means for the player
  // (its technical reason is in the log).
  if (problem->held)
    PL_ConfirmDialog::Tell(std::string(SignInHeldTitle), {}, "", std::string(SignInHeldAdvice));
  else
    PL_ConfirmDialog::Tell(std::string(SignInFailedTitle), {}, problem->reason + "\n",
                           std::string(SignInFailedAdvice));
  // After a failure the player needs the button to try again; a held sign-in leaves the button as
  // it is.
  if (!problem->held && m_LoginBtn) m_LoginBtn->SetActive(true);
}

// A hidden panel stops listening; OnEnabled registers it again and reads the pass from
// StoreManager, so a pass that came meanwhile is still seen.
void PL_StartGamePanel::OnDisabled() {
  Orv_UIPanel::OnDisabled();
  if (m_Listening && Orv::Event) Orv::Event->Remove(this);
  m_Listening = false;
}

void PL_StartGamePanel::Dispose() {
  if (m_Listening && Orv::Event) Orv::Event->Remove(this);
  m_Listening = false;
  Orv_UIPanel::Dispose();
}

// Ties the task to the panel's object when there is one; without a root it is started with no
// owner.
void PL_StartGamePanel::Run(engine::Task task) {
  engine::Tasks::Start(std::move(task), Root() ? Root()->gameObject() : nullptr);
}

// The store is initialised before the account is asked for. An exception is turned into a failed
// result, so errors thrown and errors returned take the same path below.
engine::Task PL_StartGamePanel::BeginStoreSession() {
  StoreManager::Instance()->InitStore();
  engine::store::StoreAccountResult result;
  try {
    result = co_await StoreSdk::Get().GetCurrentAccount();
  } catch (const std::exception& e) {
    result = engine::store::StoreAccountResult::Failed(e.what());
  }
  if (!result.Ok()) StoreLog("本地无有效用户信息");
  // Covers both a failed query and a player who is not signed in: either way the login button is
  // the way on.
  if (!result.account) {
    if (m_LoginBtn) m_LoginBtn->SetActive(true);
    co_return;
  }
  // Tested again after the wait, because the pass may have arrived while the account was being
  // fetched.
  if (!StoreManager::Instance()->IsCheckCompliance) co_await StartCheckCompliance();
}

// Fetches the account itself instead of taking it from the caller, since OnLoginClick also starts
// it, possibly long after the first query. A failed query is logged and leaves the buttons as they
// stand.
engine::Task PL_StartGamePanel::StartCheckCompliance() {
  engine::store::StoreAccountResult result;
  try {
    result = co_await StoreSdk::Get().GetCurrentAccount();
  } catch (const std::exception& e) {
    result = engine::store::StoreAccountResult::Failed(e.what());
  }
  if (!result.Ok()) {
    StoreLog(Orv_Format("获取用户信息出现异常：{0}", {result.error}));
    co_return;
  }
  if (result.account) {
    StoreManager::Instance()->StartCheckCompliance(result.account->unionId);
  } else {
    StoreManager::Instance()->Logout();
    // With the old refusal gone, the next press goes to sign-in; otherwise OnLoginClick would run
    // this check again for an account that no longer exists.
    StoreManager::Instance()->LastRefusal.reset();
    ShowLoginAs("Quillet_Text_06", "Quillet_Text_16");
    if (m_LoginBtn) m_LoginBtn->SetActive(true);
  }
}

// Puts the sign-in wording back before hiding the button, so a "try again" label from an earlier
// refusal does not show up if the button returns.
void PL_StartGamePanel::OnEventCheckedCompliance(const Orv_ObjectPtr&) {
  ShowLoginAs("Quillet_Text_06", "Quillet_Text_16");
  if (m_LoginBtn) m_LoginBtn->SetActive(false);
  if (m_StartBtn) m_StartBtn->SetActive(true);
}

void PL_StartGamePanel::OnLoginClick() {
  // Still signed in after a refusal: the check runs again for the same account (the
  // account may be gone meanwhile, then the login button asks to sign in).
  const auto& refusal = StoreManager::Instance()->LastRefusal;
  if (refusal && !refusal->signedOut) {
    Run(StartCheckCompliance());
    return;
  }
  // Reached with no refusal on record, or with one that signed the player out.
  Run(StoreManager::Instance()->OnStoreLoginButtonClick());
}

// Opens the game screen before starting the run that is played on it.
void PL_StartGamePanel::OnStartClick() {
  Orv::UI->OpenPanel<PL_JigsawGamePanel>();
  Game::Instance()->StartGame();
}
