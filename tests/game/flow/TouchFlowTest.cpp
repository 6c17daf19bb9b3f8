// Touches as players make them, through the real input path: a second finger on the holder a
// piece was taken from, quick double taps on the buttons that open a dialog, and a tap that
// reaches a card while it is still opening.
#include <cstdio>

#include "engine/core/Lifecycle.h"
#include "framework/core/Orv_Lifecycle.h"
#include "game/model/Config.h"
#include "game/screen/PL_ConfirmDialog.h"
#include "game/screen/PL_SettingsPanel.h"
#include "game/view/VC_PauseOverlay.h"
#include "tests/game/flow/PlayFlowRig.h"

using namespace flowtest;
using Orv_Runtime::Orv;

namespace {
class Touch : public PlayFlowRig {
 protected:
  // A press and release at a screen point, with no wait for anything to open.
  void RawTap(engine::Vec2 p, int pointer = 0) {
    engine::TestInput::PointerDown(pointer, p);
    engine::TestInput::PointerUp(pointer, p);
  }
  engine::Vec2 At(const std::shared_ptr<Orv_Runtime::Orv_UIButton>& b) {
    return Screen(b->Root()->position());
  }
  template <class P>
  std::shared_ptr<P> WaitShown() {
    std::shared_ptr<P> p;
    EXPECT_TRUE(RunUntil([&] { return Shown(p = Orv::UI->GetPanel<P>()); }, 60));
    return p;
  }
  template <class P>
  bool Open() {
    return Shown(Orv::UI->GetPanel<P>());
  }
  // The run's clock goes on: a tick within the next second and a bit.
  bool ClockRuns() {
    const int before = Game::Instance()->GameTime;
    Seconds(1.1);
    return Game::Instance()->GameTime < before;
  }
};
}  // namespace

// Finger 0 takes the piece by pressing its holder beside it; finger 1 then presses, moves
// and lifts on the same holder. The reported fault: the piece stopped following finger 0
// and hung mid-screen, neither placed nor sent back.
TEST_F(Touch, ASecondFingerOnTheSameHolderLeavesTheFirstFingersPiece) {
  StartRun();
  auto g = Game_();
  struct Source {
    const char* what;
    engine::Transform* holder;
    std::function<std::shared_ptr<VC_JigsawUnit>()> piece;
  };
  const Source sources[] = {
      {"a tray slot", g->m_JigsawUnitGroup->GetSlot(0)->Root(), [&] { return SlotUnit(0); }},
      {"the reward holder", g->m_RewardUnitGroup->Root(),
       [&] {
         auto resting = g->m_RewardUnitGroup->RestingUnits();
         return resting.empty() ? nullptr : resting.back();
       }},
  };
  for (const Source& s : sources) {
    SCOPED_TRACE(s.what);
    auto piece = s.piece();
    ASSERT_TRUE(piece);
    const float rest = piece->m_Scale;
    // Beside the resting piece, inside the holder (away from the reward holder's badge).
    engine::Vec2 f0 = Screen(s.holder->position()) + engine::Vec2{-60, -60};
    engine::TestInput::PointerDown(0, f0);
    Frame();
    f0.y += 24;
    engine::TestInput::PointerMove(0, f0);
    Frame();
    ASSERT_NEAR(piece->Root()->localScale().x, 1, 1e-4) << "finger 0 took the piece";

    PressMoveLift(1, Screen(s.holder->position()) + engine::Vec2{-40, -70}, {30.f, 60.f});

    // Finger 0 still carries it, step for step.
    const engine::Vec3 before = piece->Root()->position();
    const engine::Vec2 step{0, 120};
    engine::TestInput::PointerMove(0, f0 + step);
    Frame();
    const engine::Vec2 moved = Screen(piece->Root()->position()) - Screen(before);
    EXPECT_NEAR(moved.x, step.x, 1) << "the piece follows finger 0";
    EXPECT_NEAR(moved.y, step.y, 1) << "the piece follows finger 0";
    EXPECT_NEAR(piece->Root()->localScale().x, 1, 1e-4) << "still held";

    // Let go off the board: it goes back to rest in its holder.
    engine::TestInput::PointerUp(0, f0 + step);
    Seconds(0.6);
    EXPECT_FALSE(piece->JigsawUnitData->IsUsing);
    EXPECT_NEAR(piece->Root()->localScale().x, rest, 1e-3) << "back at rest";
    EXPECT_NEAR(piece->Root()->anchoredPosition().x, 0, 0.5f);
    EXPECT_NEAR(piece->Root()->anchoredPosition().y, 0, 0.5f);
  }
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// Two taps on a button that opens a dialog, 0 to 2 frames apart, before the dialog shows:
// the clock stands still for as long as the dialog is open and runs again once it closes.
TEST_F(Touch, QuickDoubleTapsOnGiveUpOrTheGearHoldTheClockUntilTheDialogCloses) {
  StartRun();
  auto g = Game_();
  for (bool gear : {false, true}) {
    for (int gap : {0, 1, 2}) {
      SCOPED_TRACE(std::string(gear ? "the gear" : "give up") + ", frames apart: " + std::to_string(gap));
      const engine::Vec2 button = At(gear ? g->m_SettingsBtn : g->m_GiveupBtn);
      RawTap(button);
      Frames(gap);
      RawTap(button);
      Frame();
      const bool shown = gear ? Shown(WaitShown<PL_SettingsPanel>()) : Shown(WaitShown<PL_ConfirmDialog>());
      ASSERT_TRUE(shown);
      const int held = Game::Instance()->GameTime;
      Seconds(3);
      EXPECT_EQ(Game::Instance()->GameTime, held) << "the clock stands while the dialog is open";
      if (gear)
        Tap(Orv::UI->GetPanel<PL_SettingsPanel>()->m_CloseBtn);
      else
        Tap(Orv::UI->GetPanel<PL_ConfirmDialog>()->m_NoBtn);
      ASSERT_TRUE(RunUntil([&] { return !Open<PL_SettingsPanel>() && !Open<PL_ConfirmDialog>(); }, 60));
      EXPECT_TRUE(ClockRuns()) << "and runs again once it is closed";
    }
  }
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// Holds nest: the give-up question, the background and its "Tap to continue" cover, then the
// settings asked over the question. The run goes on only when the last hold lets go.
TEST_F(Touch, TheRunGoesOnOnlyWhenTheLastHoldLetsGo) {
  StartRun();
  auto g = Game_();
  Tap(g->m_GiveupBtn);
  auto dialog = WaitShown<PL_ConfirmDialog>();
  ASSERT_TRUE(Shown(dialog));
  const int held = Game::Instance()->GameTime;

  engine::Lifecycle::PushSdlEvent(engine::LifecycleEvent::WillEnterBackground);
  engine::Lifecycle::PushSdlEvent(engine::LifecycleEvent::DidEnterBackground);
  Frames(2);
  ASSERT_TRUE(g->m_PauseOverlay->IsShown()) << "the cover shows over the question";
  engine::Lifecycle::PushSdlEvent(engine::LifecycleEvent::WillEnterForeground);
  engine::Lifecycle::PushSdlEvent(engine::LifecycleEvent::DidEnterForeground);
  Frames(2);
  RawTap(engine::ScreenSize() * 0.5f);
  Frames(2);
  EXPECT_FALSE(g->m_PauseOverlay->IsShown());
  EXPECT_FALSE(Orv_Runtime::Orv_Lifecycle::IsPaused());
  Seconds(2);
  EXPECT_EQ(Game::Instance()->GameTime, held) << "the question still holds the clock";

  // The settings opened and closed meanwhile (under the question's dim): the question
  // still holds it.
  PL_SettingsPanel::Open([hold = PL_JigsawGamePanel::HoldClock()] {});
  auto settings = WaitShown<PL_SettingsPanel>();
  settings->CloseSelf();
  ASSERT_FALSE(Open<PL_SettingsPanel>());
  Seconds(2);
  EXPECT_EQ(Game::Instance()->GameTime, held);

  Tap(dialog->m_NoBtn);
  ASSERT_TRUE(RunUntil([&] { return !Open<PL_ConfirmDialog>(); }, 60));
  EXPECT_TRUE(ClockRuns()) << "the last hold let go";
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// A card or dialog takes no press until it has opened: the second tap of a double tap on
// "Give up" does not answer the question, and the second tap of a double tap on "Yes" does
// not press "Play again" on the result card coming up under it.
TEST_F(Touch, ACardOrDialogTakesNoPressUntilItHasOpened) {
  StartRun();
  auto g = Game_();
  RawTap(At(g->m_GiveupBtn));
  auto dialog = WaitShown<PL_ConfirmDialog>();
  ASSERT_TRUE(Shown(dialog));
  RawTap(At(dialog->m_YesBtn));
  Frames(2);
  EXPECT_TRUE(Shown(dialog)) << "a press while the question scales in is ignored";
  EXPECT_FALSE(Game::Instance()->IsRunOver());

  for (int gap : {0, 1, 2, 6}) {
    SCOPED_TRACE("frames between the taps: " + std::to_string(gap));
    if (!Shown(dialog)) {
      Tap(g->m_GiveupBtn);
      dialog = WaitShown<PL_ConfirmDialog>();
    }
    ASSERT_TRUE(RunUntil([&] { return dialog->m_YesBtn->TakesPresses(); }, 60));
    RawTap(At(dialog->m_YesBtn));
    Frames(gap);
    auto card = Orv::UI->GetPanel<PL_SettlementPanel>();
    if (Shown(card)) RawTap(At(card->m_AgainBtn));
    ASSERT_TRUE(Shown(card = WaitShown<PL_SettlementPanel>()));
    RawTap(At(card->m_AgainBtn));
    Frames(2);
    EXPECT_TRUE(Shown(card)) << "the result stays in sight";
    EXPECT_TRUE(Game::Instance()->IsRunOver()) << "no new run was started";
    Tap(card->m_AgainBtn);  // once it has opened, "Play again" works
    ASSERT_TRUE(RunUntil([&] { return !Shown(card) && g->ClockWaiting() && SlotUnit(0); }, 120));
    StartClock();
  }
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}
