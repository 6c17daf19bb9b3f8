// A run that is fair to a person, through the real input path: the clock waits for the
// first pick-up, pieces are big enough to aim at, and a stuck board has a way out ("New
// pieces", for seconds of the clock) until the clock cannot pay for it.
#include "framework/ui/Orv_UIEmptyComponent.h"
#include "game/model/Config.h"
#include "game/model/EventDefine.h"
#include "game/model/MoveRules.h"
#include "game/model/NewPiecesRule.h"
#include "game/screen/PL_HowToPlayPanel.h"
#include "game/view/VC_ClockWait.h"
#include "game/view/VC_HowToDemo.h"
#include "game/view/VC_NewPiecesButton.h"
#include "tests/game/flow/PlayFlowRig.h"

using namespace flowtest;
using Orv_Runtime::Orv;

namespace {
class FairRun : public PlayFlowRig {
 protected:
  std::vector<MapGrid> TrayShapes() {
    std::vector<MapGrid> shapes;
    for (int i = 0; i < 3; ++i)
      if (auto u = SlotUnit(i)) shapes.push_back(u->JigsawUnitData->Shape);
    return shapes;
  }
  // Every tray piece becomes a straight pair, lying down.
  void PairsInTray() {
    for (int i = 0; i < 3; ++i) {
      auto u = SlotUnit(i);
      ASSERT_TRUE(u);
      u->JigsawUnitData->Shape = {{1, 1}};
      u->ApplyShape();
    }
    Frames(2);
  }
  // A 3 x 4 board whose six free cells touch no other free cell side by side.
  static void CheckerBoard() {
    SH_MapData::Instance()->MapDatas = {{0, -1, 0, -1}, {-1, 0, -1, 0}, {0, -1, 0, -1}};
    Orv::Event->Call(EventDefine::EventUpdateMap);
  }
  static std::vector<int> FreeCells() {
    std::vector<int> free;
    const auto& board = SH_MapData::Instance()->MapDatas;
    const int W = static_cast<int>(board[0].size());
    for (int i = 0; i < static_cast<int>(board.size()) * W; ++i)
      if (board[i / W][i % W] == 0) free.push_back(i);
    return free;
  }
  // Drops every reward piece of the stock on a free cell, leaving `keepFree` cells free.
  void SpendRewards() {
    auto g = Game_();
    while (!g->m_RewardUnitGroup->RestingUnits().empty()) {
      auto free = FreeCells();
      ASSERT_GT(free.size(), 1u) << "one free cell stays";
      DragTo(g->m_RewardUnitGroup->RestingUnits().back(), free.front());
      Seconds(0.5);
    }
    ASSERT_EQ(Game::Instance()->RewardUnitNum, 0);
  }
};

class FairFirstStart : public FairRun {
  bool FreshInstall() const override { return true; }
};
}  // namespace

// The how-to card shows the move itself: the hand brings the piece from the slot, grown to
// the board's size, onto the board's top row, and starts again.
TEST_F(FairFirstStart, TheHowToCardShowsTheDragAndTheFirstRunWaitsForIt) {
  std::shared_ptr<PL_HowToPlayPanel> card;
  ASSERT_TRUE(RunUntil([&] { return Orv::UI && Shown(card = Orv::UI->GetPanel<PL_HowToPlayPanel>()); }, 900));
  ASSERT_TRUE(card->m_Demo);
  engine::Transform* piece = card->m_Demo->Piece();
  engine::Transform* hand = card->m_Demo->Hand();
  ASSERT_TRUE(piece && hand && Visible(hand));
  const auto near = [](engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y) < 2; };
  ASSERT_TRUE(RunUntil([&] { return near(piece->anchoredPosition(), card->m_Demo->From()); }, 10));
  EXPECT_NEAR(piece->localScale().x, 0.5f, 1e-3f) << "resting small in its slot";
  ASSERT_TRUE(RunUntil([&] { return near(piece->anchoredPosition(), card->m_Demo->To()); }, 120))
      << "dragged onto the board";
  EXPECT_NEAR(piece->localScale().x, 1.f, 1e-3f) << "at the board's size";
  const engine::Vec2 tip = hand->anchoredPosition() + VC_HowToDemo::kFingertip;
  EXPECT_TRUE(near(tip, card->m_Demo->To())) << "the fingertip holds it";
  KeepFrame("fair-how-to-demo");
  ASSERT_TRUE(RunUntil([&] { return near(piece->anchoredPosition(), card->m_Demo->From()); },
                       static_cast<int>(VC_HowToDemo::kLoopSeconds * 60) + 10))
      << "and again";

  Tap(card->m_OkBtn);
  ASSERT_TRUE(RunUntil([&] { return !Shown(Orv::UI->GetPanel<PL_HowToPlayPanel>()); }, 60));
  StartRun(false);
  Seconds(5);
  EXPECT_TRUE(Game_()->ClockWaiting()) << "the first run's clock waits while the player reads";
  EXPECT_EQ(Game::Instance()->GameTime, 60);
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

TEST_F(FairRun, TheClockWaitsForTheFirstPickUp) {
  StartRun(false);
  auto g = Game_();
  Game* game = Game::Instance();
  EXPECT_EQ(TextOf(g->m_TimerText), "60s");
  EXPECT_TRUE(g->ClockWaiting());
  EXPECT_TRUE(Visible(g->m_ClockWait->Root())) << "the screen says the clock waits";
  EXPECT_EQ(TextOf(g->GetViewComponent<Orv_Runtime::Orv_UITextmesh>("ClockWait/Text")), "拿起一块，开始计时");
  KeepFrame("fair-clock-waits");
  Seconds(8);  // reading the screen costs nothing
  EXPECT_EQ(game->GameTime, 60);
  EXPECT_EQ(TextOf(g->m_TimerText), "60s");
  EXPECT_FALSE(g->TimerRunning());

  // A tray piece rests at no less than half the board's cells; picked up, at their size.
  auto piece = SlotUnit(0);
  const float boardCell = Game_()->m_Map->GetCellObject(0)->transform()->lossyScale().x;
  EXPECT_GE(piece->Root()->lossyScale().x, 0.5f * boardCell - 1e-4f);
  DragTo(piece, -1, false, Screen(piece->Root()->position()) + engine::Vec2{0, 120});
  EXPECT_TRUE(g->TimerRunning()) << "the pick-up starts the clock";
  EXPECT_FALSE(Visible(g->m_ClockWait->Root()));
  EXPECT_NEAR(piece->Root()->lossyScale().x, boardCell, 1e-3f) << "a held piece is drawn at the board's size";
  engine::TestInput::PointerUp(0, m_Pointer);
  Seconds(2.05);
  EXPECT_EQ(TextOf(g->m_TimerText), "58s") << "the clock runs from the pick-up on";

  // Given up before the first pick-up: a run that has not started can still be left.
  g->GiveUp();
  ASSERT_TRUE(RunUntil([&] { return Shown(Orv::UI->GetPanel<PL_SettlementPanel>()); }, 60));
  Tap(Orv::UI->GetPanel<PL_SettlementPanel>()->m_AgainBtn);
  ASSERT_TRUE(RunUntil([&] { return g->ClockWaiting() && SlotUnit(0); }, 60)) << "each run waits";
  g->GiveUp();
  ASSERT_TRUE(RunUntil([&] { return Shown(Orv::UI->GetPanel<PL_SettlementPanel>()); }, 60));
  EXPECT_EQ(game->EndReason(), RunEnd::GaveUp);
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// Board 1 replaced by six free cells, none beside another, and a tray of lying pairs: once
// the reward pieces are spent the board is stuck. "New pieces" pulses and, pressed, costs
// its seconds and gives a tray with a piece that fits. Stuck again with no more than its
// price on the clock, the run ends on "No moves left".
TEST_F(FairRun, NewPiecesGetAStuckBoardGoingUntilTheClockCannotPay) {
  StartRun();
  auto g = Game_();
  Game* game = Game::Instance();
  CheckerBoard();
  PairsInTray();
  SpendRewards();
  ASSERT_EQ(FreeCells().size(), 1u);
  Seconds(0.5);
  ASSERT_FALSE(game->IsRunOver()) << "a way out is left";
  EXPECT_TRUE(g->m_NewPieces->ShowingStuck()) << "the way out draws the eye";
  Seconds(0.3);
  KeepFrame("fair-stuck-new-pieces");
  EXPECT_TRUE(g->TimerRunning());

  const int before = game->GameTime;
  const std::vector<MapGrid> stuckTray = TrayShapes();
  Tap(g->m_NewPieces->m_Button);
  ASSERT_TRUE(RunUntil([&] { return SlotUnit(0) && SlotUnit(1) && SlotUnit(2); }, 60));
  EXPECT_EQ(game->GameTime, before - NewPiecesRule::kCostSeconds);
  EXPECT_TRUE(MoveRules::AnyFits(SH_MapData::Instance()->MapDatas, TrayShapes())) << "a new piece fits";
  EXPECT_FALSE(g->m_NewPieces->ShowingStuck());
  for (int i = 0; i < 3; ++i) {
    auto slot = g->m_JigsawUnitGroup->GetSlot(i);
    EXPECT_FALSE(slot->IsCountingDown()) << "every new piece is ready at once";
  }

  // Stuck again, with the price left on the clock: nothing can pay, the run ends.
  PairsInTray();
  game->GameTime = NewPiecesRule::kCostSeconds;
  ASSERT_TRUE(RunUntil([&] { return game->IsRunOver(); }, 60));
  EXPECT_EQ(game->EndReason(), RunEnd::NoMoves);
  EXPECT_FALSE(g->m_NewPieces->Affordable());
  EXPECT_TRUE(Visible(g->m_NoMoves->Root())) << "the line shows on the game screen";
  EXPECT_EQ(g->m_NoMovesText->I18nKey(), "Quillet_Text_17");
  EXPECT_EQ(TextOf(g->m_NoMovesText), "没有可放的位置了");
  EXPECT_FALSE(g->TimerRunning()) << "the clock stops at the dead end";
  auto card = [] { return Orv::UI->GetPanel<PL_SettlementPanel>(); };
  EXPECT_FALSE(Shown(card())) << "a short beat before the card";
  KeepFrame("fair-no-moves-left");
  ASSERT_TRUE(RunUntil([&] { return Shown(card()); }, 180));
  Frames(2);
  EXPECT_EQ(card()->m_ReasonText->I18nKey(), "Quillet_Text_17");
  EXPECT_TRUE(Visible(card()->m_ReasonText->Root()));
  EXPECT_FALSE(Visible(card()->m_Banner->Root())) << "not the time's-up ribbon";
  EXPECT_EQ(TextOf(card()->m_CompleteMapText), "0");
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// The last piece placed stays movable, so a board it can make room on is not stuck. Four
// reward pieces go on the top row (no room for a standing pair there), the fifth at (2, 0),
// where it blocks the only standing pair's place; moved to (2, 2) it makes room again.
TEST_F(FairRun, MovingTheLastPieceCountsAsAMove) {
  StartRun();
  auto g = Game_();
  Game* game = Game::Instance();
  SH_MapData::Instance()->MapDatas = {{0, 0, 0, 0}, {-1, -1, -1, -1}, {0, -1, 0, -1}, {0, -1, -1, -1}};
  Orv::Event->Call(EventDefine::EventUpdateMap);
  for (int i = 0; i < 3; ++i) {
    SlotUnit(i)->JigsawUnitData->Shape = {{1}, {1}};
    SlotUnit(i)->ApplyShape();
  }
  Frames(2);
  for (int cell : {0, 1, 2, 3, 8}) {
    auto rewards = g->m_RewardUnitGroup->RestingUnits();
    ASSERT_FALSE(rewards.empty());
    DragTo(rewards.back(), cell);
    Seconds(0.5);
  }
  ASSERT_EQ(game->RewardUnitNum, 0);
  const int32_t last = SH_MapData::Instance()->UsingJigsaws.back();
  ASSERT_EQ(SH_MapData::Instance()->MapDatas[2][0], last);
  Seconds(0.5);
  EXPECT_FALSE(game->IsRunOver());
  EXPECT_FALSE(g->m_NewPieces->ShowingStuck()) << "not stuck: the last piece can still move";

  auto moved =
      std::dynamic_pointer_cast<VC_JigsawUnit>(Orv::Data->Get<JigsawUnitData>(last, false)->GetLinkView());
  ASSERT_TRUE(moved);
  DragTo(moved, 10);
  Seconds(0.5);
  EXPECT_EQ(SH_MapData::Instance()->MapDatas[2][2], last);
  DragTo(SlotUnit(0), 8);
  Seconds(0.5);
  EXPECT_EQ(game->CompleteNum, 1) << "the pair fills the room the move made, the last of the board";
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}
