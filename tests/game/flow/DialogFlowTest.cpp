// The dialogs over the screens through the real input path: the give-up question, the
// settings and the language, the back key, the first start's card and the store's refusals.
#include <SDL.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Lifecycle.h"
#include "engine/ui/Text.h"
#include "framework/core/Orv_Lifecycle.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"
#include "framework/ui/Orv_UIButton.h"
#include "framework/ui/Orv_UITextmesh.h"
#include "game/model/Game.h"
#include "game/screen/PL_HowToPlayPanel.h"
#include "game/screen/PL_JigsawGamePanel.h"
#include "game/screen/PL_SettingsPanel.h"
#include "game/screen/PL_SettlementPanel.h"
#include "game/screen/PL_StartGamePanel.h"
#include "game/store/StoreManager.h"
#include "game/view/VC_PauseOverlay.h"
#include "support/GameProcess.h"
#include "tables/SH_TableData.h"
#include "tests/game/flow/GameFlowRig.h"

using namespace flowtest;
using Orv_Runtime::Orv;

namespace {
const engine::store::StoreAccount kDialogsAccount{"o", "u", "Mia"};

// A missing text gives a marker instead of a crash, so the comparison fails and prints it.
std::string ShownText(const std::shared_ptr<Orv_Runtime::Orv_UITextmesh>& t) {
  return t && t->Target() ? t->Target()->text() : std::string("<none>");
}
// The text drawn by a child of a panel.
std::string TextAt(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  auto text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : std::string("<none: " + path + ">");
}
// Looked up in the language current at the call, so an expected text has to be taken while the
// screen shows that same language.
std::string Key(const std::string& key) { return Orv_Runtime::Orv_I18NLanguageUtil::GetI18nString(key); }

template <class P>
std::shared_ptr<P> Panel() {
  // Null until the UI root exists, which lets the waits below poll from the first frame of the
  // start.
  return Orv::UI ? Orv::UI->GetPanel<P>() : nullptr;
}

// Starts with an account the store remembers and one queued answer of 500, after which the start
// button shows. Derived fixtures change the script or the install.
class Dialogs : public GameFlowRig {
 protected:
  void ScriptStore(engine::store::ScriptedStoreSdk& store) override {
    store.SetRememberedAccount(kDialogsAccount);
    store.QueueComplianceCode(500);
  }
  // Sends the press through SDL's own event queue, then steps two frames so that it is handled
  // before the caller looks. A repeat of 0 marks a fresh press, not a held key.
  void PressBack() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.repeat = 0;
    SDL_PushEvent(&e);
    Frames(2);
  }
  // Waits for the panel and then for its start button, which can still be hidden while the panel
  // is up, as after a refusal. The checks are EXPECT because gtest's ASSERT needs a function that
  // returns void.
  std::shared_ptr<PL_StartGamePanel> OpenStart() {
    EXPECT_TRUE(RunUntil([] { return Shown(Panel<PL_StartGamePanel>()); }, 900));
    auto start = Panel<PL_StartGamePanel>();
    EXPECT_TRUE(RunUntil([&] { return Visible(start->m_StartBtn); }, 60));
    Frames(10);
    return start;
  }
  std::shared_ptr<PL_JigsawGamePanel> StartRun() {
    auto start = OpenStart();
    Tap(start->m_StartBtn);
    EXPECT_TRUE(RunUntil([] { return Shown(Panel<PL_JigsawGamePanel>()); }, 300));
    Frames(10);
    // A new run's clock waits for the first pick-up; with it started here, the tests can tell a
    // held clock from a running one.
    StartClock();
    return Panel<PL_JigsawGamePanel>();
  }
  // Waits for a card or dialog to have scaled in.
  template <class P>
  std::shared_ptr<P> WaitShown() {
    EXPECT_TRUE(RunUntil([] { return Shown(Panel<P>()); }, 120));
    Frames(15);
    return Panel<P>();
  }
};

class NewPlayer : public Dialogs {
  bool FreshInstall() const override { return true; }
};

// Answers the first check with 1200 and a message, which keeps the account signed in but the start
// button hidden. The override does not call the base, whose 500 would then be queued as well.
class Refused : public Dialogs {
  void ScriptStore(engine::store::ScriptedStoreSdk& store) override {
    store.SetRememberedAccount(kDialogsAccount);
    store.QueueComplianceCode(1200, "今日游戏时间已达上限");
  }
};
// Answers the first check with 1000, on which the player is signed out and asked for a new
// sign-in.
class SignedOutByTheStore : public Dialogs {
  void ScriptStore(engine::store::ScriptedStoreSdk& store) override {
    store.SetRememberedAccount(kDialogsAccount);
    store.QueueComplianceCode(1000);
  }
};
}  // namespace

TEST_F(Dialogs, GiveUpAsksFirstAndTheBackKeyClosesTheTopmostDialog) {
  auto game = StartRun();
  ASSERT_TRUE(game);
  Seconds(2.1);
  Tap(game->m_GiveupBtn);
  auto dialog = WaitShown<PL_ConfirmDialog>();
  // One dialog class serves the give-up question, the quit question and the store's notices, so
  // the key tells which one is open.
  EXPECT_EQ(PL_ConfirmDialog::OpenKey(), "Quillet_Text_30");
  EXPECT_EQ(ShownText(dialog->m_TitleText), "放弃本局吗？");
  KeepFrame("giveup_dialog");
  // Read after the dialog is up, because the clock may still tick between the tap and the hold.
  const int held = Game::Instance()->GameTime;
  Seconds(3);
  EXPECT_EQ(Game::Instance()->GameTime, held) << "the clock is held while the question is open";

  Tap(dialog->m_NoBtn);
  Frames(2);
  EXPECT_FALSE(Shown(dialog));
  EXPECT_FALSE(Shown(Panel<PL_SettlementPanel>())) << "no: the run goes on";
  // GameTime counts whole seconds, so the wait is a little over two of them to be sure that at
  // least one is taken off.
  Seconds(2.1);
  EXPECT_LT(Game::Instance()->GameTime, held) << "and its clock runs again";

  // The back key: the question, then no; the settings over the game, then closed.
  PressBack();
  ASSERT_TRUE(Shown(WaitShown<PL_ConfirmDialog>()));
  PressBack();
  EXPECT_FALSE(Shown(Panel<PL_ConfirmDialog>()));
  EXPECT_FALSE(Shown(Panel<PL_SettlementPanel>()));
  Tap(game->m_SettingsBtn);
  auto settings = WaitShown<PL_SettingsPanel>();
  KeepFrame("settings_over_game");
  const int inSettings = Game::Instance()->GameTime;
  Seconds(2);
  EXPECT_EQ(Game::Instance()->GameTime, inSettings) << "the settings hold the clock too";
  PressBack();
  EXPECT_FALSE(Shown(settings));
  EXPECT_TRUE(Shown(game)) << "only the topmost card closes";

  // Yes gives up; the back key on the settlement card is "done"; on the start screen it
  // asks to quit, and yes quits.
  PressBack();
  Answer(true);
  ASSERT_TRUE(RunUntil([] { return Shown(Panel<PL_SettlementPanel>()); }, 60));
  EXPECT_FALSE(game->TimerRunning());
  PressBack();
  auto start = Panel<PL_StartGamePanel>();
  ASSERT_TRUE(RunUntil([&] { return Shown(start); }, 60));
  EXPECT_EQ(Panel<PL_JigsawGamePanel>(), nullptr);
  PressBack();
  WaitShown<PL_ConfirmDialog>();
  EXPECT_EQ(PL_ConfirmDialog::OpenKey(), "Quillet_Text_33");
  EXPECT_FALSE(engine::Application::Instance().QuitRequested());
  Answer(true);
  EXPECT_TRUE(engine::Application::Instance().QuitRequested());
  // front() runs only when the check fails, as gtest builds the message on the failing branch; on
  // an empty list it is not called.
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// Back from the background with the settings open: the "Tap to continue" cover is on top,
// so the first press lifts it (the settings still hold the clock), the next closes them.
TEST_F(Dialogs, TheBackKeyLiftsTheTapToContinueCoverBeforeTheDialogUnderIt) {
  auto game = StartRun();
  ASSERT_TRUE(game && game->m_PauseOverlay);
  Tap(game->m_SettingsBtn);
  auto settings = WaitShown<PL_SettingsPanel>();
  // Frames between the two events let the game go through the pause before the return; coming back
  // does not lift the cover by itself.
  engine::Lifecycle::PushSdlEvent(engine::LifecycleEvent::WillEnterBackground);
  Frames(2);
  engine::Lifecycle::PushSdlEvent(engine::LifecycleEvent::DidEnterForeground);
  Frames(2);
  ASSERT_TRUE(game->m_PauseOverlay->IsShown());
  const int held = Game::Instance()->GameTime;

  PressBack();
  EXPECT_FALSE(game->m_PauseOverlay->IsShown());
  // The pause and the settings are two separate holds on the clock: the first press ends one, and
  // the clock stands until the second press ends the other.
  EXPECT_FALSE(Orv_Runtime::Orv_Lifecycle::IsPaused());
  EXPECT_TRUE(Shown(settings)) << "one press, one card";
  Seconds(2);
  EXPECT_EQ(Game::Instance()->GameTime, held) << "the settings still hold the clock";

  PressBack();
  EXPECT_FALSE(Shown(settings));
  EXPECT_FALSE(Shown(Panel<PL_ConfirmDialog>())) << "no give-up question yet";
  Seconds(2.1);
  EXPECT_LT(Game::Instance()->GameTime, held) << "the run goes on";
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// Settings changed through the panel are in the preference store, the language switch
// changes every text on screen at once, and a restart of the executable keeps them all.
TEST_F(Dialogs, SettingsAndLanguageSurviveARestart) {
  auto start = OpenStart();
  Tap(start->m_SettingsBtn);
  auto settings = WaitShown<PL_SettingsPanel>();
  ASSERT_TRUE(settings);
  EXPECT_EQ(TextAt(settings->Root(), "Bg/TitleText"), "设置");
  EXPECT_EQ(ShownText(settings->m_SoundSwitchBtn->TextLabel()), "开");
  KeepFrame("settings_zh");

  Tap(settings->m_SoundSwitchBtn);
  EXPECT_EQ(ShownText(settings->m_SoundSwitchBtn->TextLabel()), "关");
  // The default of 1 is the opposite of what is expected, so a value that was never stored fails
  // too. The volume below is read the same way.
  EXPECT_EQ(engine::Prefs::GetInt("SoundSwitchKey", 1), 0);
  // A press a quarter of the way along the effects' volume slider.
  engine::Transform* track = settings->m_AudioVolume->Root();
  // Takes the track's position as its centre and its width in screen units. With the centre at x
  // 600 and a width of 400 the ends are 400.2 and 799.8 and the press lands at 500.1, a quarter of
  // the way; the 0.999 keeps the ends just inside the track.
  engine::Vec2 left = Screen(track->position()), right = left;
  left.x -= 0.5f * track->rect().width * 0.999f;
  right.x += 0.5f * track->rect().width * 0.999f;
  const engine::Vec2 quarter{left.x + (right.x - left.x) * 0.25f, left.y};
  engine::TestInput::PointerDown(0, quarter);
  engine::TestInput::PointerUp(0, quarter);
  Frames(2);
  EXPECT_NEAR(engine::Prefs::GetFloat("AudioVolumeKey", 1), 0.25f, 0.05f);

  Tap(settings->m_EnglishBtn);
  EXPECT_EQ(SH_TableData::CurLanguage, Orv_Runtime::Language::English);
  EXPECT_EQ(TextAt(settings->Root(), "Bg/TitleText"), "Settings");
  EXPECT_EQ(ShownText(settings->m_SoundSwitchBtn->TextLabel()), "Off");
  EXPECT_EQ(TextAt(start->Root(), "StartBtn/Text"), "Play");
  EXPECT_EQ(TextAt(start->Root(), "Tip"), "Drag the pieces to fill the board");
  // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
  // score after it open.
  EXPECT_EQ(ShownText(start->m_HightestText).rfind("Best: ", 0), 0u) << ShownText(start->m_HightestText);
  Frames(5);
  KeepFrame("settings_en");
  Tap(settings->m_CloseBtn);
  EXPECT_FALSE(Shown(settings));

  // On the game screen: the board's texts follow at once.
  Tap(start->m_StartBtn);
  ASSERT_TRUE(RunUntil([] { return Shown(Panel<PL_JigsawGamePanel>()); }, 300));
  auto game = Panel<PL_JigsawGamePanel>();
  Frames(10);
  EXPECT_EQ(ShownText(game->m_CurMapNumText), "Board 1");
  Tap(game->m_SettingsBtn);
  settings = WaitShown<PL_SettingsPanel>();
  Tap(settings->m_ChineseBtn);
  EXPECT_EQ(ShownText(game->m_CurMapNumText), "棋盘 1");
  EXPECT_EQ(TextAt(game->Root(), "GiveUpBtn/Text"), "放弃");
  // English has to be the last choice made, since it is what the file must still hold after starts
  // under a Chinese system language.
  Tap(settings->m_EnglishBtn);
  EXPECT_EQ(ShownText(game->m_RewadTimeText).rfind("Bonus +", 0), 0u) << ShownText(game->m_RewadTimeText);
  Tap(settings->m_CloseBtn);

  // The executable started twice more on the same data folder, with another system
  // language: the choices made here hold.
  for (int run = 0; run < 2; ++run) {
    // The choices have to be on disk already, as the game in this process is still up. The second
    // start reads what the first one left, so a start that writes defaults over them is caught.
    const auto r = quillet::test::RunGame(
        {"--headless", "--fixed-dt", "0.0166667", "--frames", "40", "--data-dir", m_Dir.string()},
        std::chrono::seconds(60), {"LANG=zh_CN.UTF-8", "LANGUAGE="});
    ASSERT_EQ(r.m_Status, 0) << r.m_Out;
  }
  std::ifstream in(m_Dir / "prefs.json");
  // With exceptions off a missing or broken file gives a discarded value, which is no object, so
  // the next check fails instead of a throw ending the test.
  auto prefs = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(prefs.is_object());
  // Each value is stored as {"kind": value}.
  auto stored = [&](const char* key) {
    // Takes the one value inside, whatever its kind is called. An absent key gives a JSON null,
    // which equals neither the text nor the number expected.
    return prefs.contains(key) ? prefs[key].begin().value() : nlohmann::json();
  };
  EXPECT_EQ(stored("LanguageKey"), "English") << prefs.dump();
  EXPECT_EQ(stored("SoundSwitchKey"), 0) << prefs.dump();
  EXPECT_NEAR(stored("AudioVolumeKey").get<double>(), 0.25, 0.05) << prefs.dump();
  // This switch was not touched, so it may be absent or stored as 1; only another stored value
  // fails.
  EXPECT_FALSE(prefs.contains("AudioSwitchKey") && stored("AudioSwitchKey") != 1) << prefs.dump();
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

TEST_F(NewPlayer, TheHowToPlayCardShowsOnceAndFromTheHelpButton) {
  auto card = WaitShown<PL_HowToPlayPanel>();
  ASSERT_TRUE(Shown(card)) << "the first start shows how to play";
  EXPECT_EQ(TextAt(card->Root(), "Bg/TitleText"), "玩法说明");
  EXPECT_TRUE(engine::Prefs::HasKey("FirstStartUpAppKey"));
  KeepFrame("how_to_play");
  PressBack();
  EXPECT_FALSE(Shown(card));
  auto start = Panel<PL_StartGamePanel>();
  // Hidden and shown again (as after a run): the card does not come back by itself.
  Orv::UI->ClosePanel<PL_StartGamePanel>();
  Orv::UI->OpenPanel<PL_StartGamePanel>();
  Frames(20);
  EXPECT_FALSE(Shown(Panel<PL_HowToPlayPanel>()));
  Tap(start->m_HelpBtn);
  card = WaitShown<PL_HowToPlayPanel>();
  ASSERT_TRUE(Shown(card));
  Tap(card->m_OkBtn);
  EXPECT_FALSE(Shown(card));
}

// A refusal that keeps the account: told, and "Try again" runs the check again.
TEST_F(Refused, TheStoresAnswerIsToldAndTryingAgainWorks) {
  // OpenStart cannot be used here: it waits for the start button, which a refusal keeps hidden.
  ASSERT_TRUE(RunUntil([] { return Shown(Panel<PL_StartGamePanel>()); }, 900));
  auto notice = WaitShown<PL_ConfirmDialog>();
  ASSERT_TRUE(Shown(notice)) << "the refusal is told";
  EXPECT_EQ(ShownText(notice->m_TitleText), "今日游戏时长已用完");
  EXPECT_EQ(ShownText(notice->m_BodyText), "今日游戏时间已达上限\n" + Key("Quillet_Text_57"))
      << "the store's own words, then what to do";
  EXPECT_TRUE(Visible(notice->m_OkBtn));
  EXPECT_FALSE(Visible(notice->m_YesBtn));
  KeepFrame("compliance_1200_zh");
  SH_TableData::ChangeLanguage(Orv_Runtime::Language::English);
  EXPECT_EQ(ShownText(notice->m_TitleText), "Today's play time is up");
  Frames(3);
  KeepFrame("compliance_1200_en");
  // Back to Chinese, because the texts compared below are written out in it.
  SH_TableData::ChangeLanguage(Orv_Runtime::Language::Chinese);
  Tap(notice->m_OkBtn);
  EXPECT_FALSE(Shown(notice));

  auto start = Panel<PL_StartGamePanel>();
  EXPECT_FALSE(Visible(start->m_StartBtn));
  ASSERT_TRUE(Visible(start->m_LoginBtn));
  EXPECT_EQ(TextAt(start->Root(), "LoginBtn/Text"), "重试") << "signed in still: the check runs again";
  EXPECT_EQ(TextAt(start->Root(), "LoginBtn/Hint"), Key("Quillet_Text_57"));
  KeepFrame("compliance_try_again");

  m_Store->QueueComplianceCode(500);
  Tap(start->m_LoginBtn);
  ASSERT_TRUE(RunUntil([&] { return Visible(start->m_StartBtn); }, 60)) << "a new attempt passes";
  // Two checks, one at the start and one for the retry, both made with the remembered account.
  EXPECT_EQ(m_Store->complianceUsers.size(), 2u);
  EXPECT_TRUE(m_Store->loginScopes.empty()) << "no second sign-in was needed";
  EXPECT_FALSE(StoreManager::Instance()->LastRefusal);
}

// A refusal that signs the player out: told, and signing in again works.
TEST_F(SignedOutByTheStore, TheSignOutIsToldAndSigningInAgainWorks) {
  ASSERT_TRUE(RunUntil([] { return Shown(Panel<PL_StartGamePanel>()); }, 900));
  auto notice = WaitShown<PL_ConfirmDialog>();
  EXPECT_EQ(ShownText(notice->m_TitleText), Key("Quillet_Text_48"));
  EXPECT_EQ(ShownText(notice->m_BodyText), Key("Quillet_Text_49"));
  PressBack();
  EXPECT_FALSE(Shown(notice));
  auto start = Panel<PL_StartGamePanel>();
  EXPECT_EQ(m_Store->logoutCount, 1);
  EXPECT_EQ(TextAt(start->Root(), "LoginBtn/Text"), "登录");
  EXPECT_EQ(TextAt(start->Root(), "LoginBtn/Hint"), Key("Quillet_Text_16"));

  // A new sign-in is followed by a new check, so both answers are scripted before the tap.
  m_Store->QueueLogin(engine::store::StoreAccountResult::WithAccount(kDialogsAccount));
  m_Store->QueueComplianceCode(500);
  Tap(start->m_LoginBtn);
  ASSERT_TRUE(RunUntil([&] { return Visible(start->m_StartBtn); }, 60));
  // One sign-in only: the remembered account used at the start is not recorded here.
  EXPECT_EQ(m_Store->loginScopes.size(), 1u);
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}
