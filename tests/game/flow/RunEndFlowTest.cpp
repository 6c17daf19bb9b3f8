// How a run ends, through the real input path: once it has ended, a piece still held or
// still snapping changes nothing, and the settlement card says why it ended.
#include "engine/core/Prefs.h"
#include "framework/ui/Orv_UIEmptyComponent.h"
#include "game/model/PreferenceKeys.h"
#include "tests/game/flow/PlayFlowRig.h"

using namespace flowtest;
using Orv_Runtime::Orv;

namespace {
class RunEndFlow : public PlayFlowRig {
 protected:
  std::shared_ptr<PL_SettlementPanel> Card() { return Orv::UI->GetPanel<PL_SettlementPanel>(); }
  static int StoredBest() { return engine::Prefs::GetInt(PreferenceKeys::HightCompleteMapNumKey, -1); }
};
}  // namespace

TEST_F(RunEndFlow, ALateDropOrSnapAfterTheEndChangesNothing) {
  StartRun();
  auto g = Game_();
  Game* game = Game::Instance();

  // A piece that would complete board 1, held over its place while the clock runs out.
  std::shared_ptr<VC_JigsawUnit> piece;
  int target = 0;
  ASSERT_TRUE(PlayUntilFinishingMove(piece, target));
  DragTo(piece, target, false);
  ASSERT_FALSE(SH_MapData::Instance()->LightingDatas.empty()) << "the winning place is lit";
  ASSERT_TRUE(RunUntil([&] { return Shown(Card()); }, 62 * 60));
  EXPECT_EQ(game->EndReason(), RunEnd::TimeUp);
  const int timeLeft = game->GameTime;
  const auto board = SH_MapData::Instance()->MapDatas;
  engine::TestInput::PointerUp(0, m_Pointer);
  Seconds(0.6);
  EXPECT_EQ(game->CompleteNum, 0);
  EXPECT_EQ(game->HightCompleteNum, 0);
  EXPECT_EQ(StoredBest(), -1) << "no best was stored";
  EXPECT_EQ(game->GameTime, timeLeft) << "no reward seconds";
  EXPECT_EQ(SH_MapData::Instance()->MapDatas, board) << "the board is as the run left it";
  EXPECT_FALSE(piece->JigsawUnitData->IsUsing) << "the piece went back to its holder";
  EXPECT_EQ(TextOf(Card()->m_CompleteMapText), "0");
  EXPECT_EQ(TextOf(Card()->m_HightestText), "最佳：0");
  EXPECT_TRUE(Visible(Card()->m_Banner->Root())) << "time's up: the ribbon";
  EXPECT_FALSE(Visible(Card()->m_ReasonText->Root()));
  EXPECT_FALSE(Visible(Card()->m_NewBestText->Root())) << "no new best";

  // Again: the winning piece is dropped, and the run is given up while it snaps (0.3 s).
  // The give-up itself, as the give-up question's yes takes it.
  Tap(Card()->m_AgainBtn);
  ASSERT_TRUE(RunUntil([&] { return !Shown(Card()) && SlotUnit(0) && SlotUnit(2); }, 120));
  ASSERT_TRUE(PlayUntilFinishingMove(piece, target));
  DragTo(piece, target);
  ASSERT_TRUE(piece->JigsawUnitData->IsUsing);
  g->GiveUp();
  Seconds(0.6);
  ASSERT_TRUE(Shown(Card()));
  EXPECT_EQ(game->EndReason(), RunEnd::GaveUp);
  EXPECT_EQ(game->CompleteNum, 0) << "the snap that ended after the give-up did not complete the board";
  EXPECT_EQ(StoredBest(), -1);
  EXPECT_EQ(TextOf(Card()->m_CompleteMapText), "0");
  EXPECT_EQ(TextOf(Card()->m_HightestText), "最佳：0");
  EXPECT_EQ(RecordingSound::Count("Common/Audio/win.mp3"), 0);
  EXPECT_EQ(Card()->m_ReasonText->I18nKey(), "Quillet_Text_18") << "the card says the run was given up";
  EXPECT_EQ(TextOf(Card()->m_ReasonText), "已放弃本局");
  EXPECT_FALSE(Visible(Card()->m_Banner->Root()));
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// Board 1 (3 x 3) filled so that only its corners stay free: reward pieces and tray pieces
// go on the middle cross, one-cell tray pieces on corners while two or more are free. Once
// the stock is spent and every resting piece needs two cells side by side, nothing fits.
TEST_F(RunEndFlow, ADeadEndEndsTheRunWithItsReasonOnTheCard) {
  StartRun();
  auto g = Game_();
  Game* game = Game::Instance();
  const auto& board = SH_MapData::Instance()->MapDatas;
  ASSERT_EQ(board.size(), 3u);
  ASSERT_EQ(board[0].size(), 3u);
  const std::vector<int> cross{1, 3, 4, 5, 7}, corners{0, 2, 6, 8};
  auto emptyAt = [&](int i) { return board[i / 3][i % 3] == 0; };
  auto freeCorners = [&] {
    int n = 0;
    for (int i : corners) n += emptyAt(i);
    return n;
  };
  // Where a piece may go without touching a corner (or, for one cell, a corner while two
  // or more stay free).
  auto placeFor = [&](const MapGrid& shape) -> int {
    const bool single = shape.size() == 1 && shape[0].size() == 1;
    for (int start = 0; start < 9; ++start) {
      if (!AutoplayStrategy::Fits(board, shape, start)) continue;
      bool onCorner = false;
      for (size_t r = 0; r < shape.size(); ++r)
        for (size_t c = 0; c < shape[r].size(); ++c)
          if (shape[r][c])
            for (int k : corners) onCorner |= static_cast<int>((start / 3 + r) * 3 + start % 3 + c) == k;
      if (!onCorner || (single && freeCorners() >= 2)) return start;
    }
    return -1;
  };

  for (int step = 0; step < 60 && !game->IsRunOver(); ++step) {
    std::shared_ptr<VC_JigsawUnit> piece;
    int target = -1;
    auto rewards = g->m_RewardUnitGroup->RestingUnits();
    if (!rewards.empty()) {
      for (int i : cross)
        if (emptyAt(i) && target < 0) target = i;
      for (int i : corners)
        if (emptyAt(i) && target < 0 && freeCorners() >= 2) target = i;
      piece = rewards.back();
    }
    for (int i = 0; i < 3 && target < 0; ++i) {
      auto slot = g->m_JigsawUnitGroup->GetSlot(i);
      auto u = slot ? slot->CurrentUnit() : nullptr;
      if (!slot || slot->IsCountingDown() || !u || u->JigsawUnitData->IsUsing) continue;
      target = placeFor(u->JigsawUnitData->Shape);
      piece = u;
    }
    if (target < 0) {
      Seconds(0.5);  // a slot counting down, or the dead end about to be seen
      continue;
    }
    DragTo(piece, target);
    Seconds(0.4);
  }
  ASSERT_TRUE(game->IsRunOver()) << "no dead end came about";
  EXPECT_EQ(game->EndReason(), RunEnd::NoMoves);
  EXPECT_EQ(game->CompleteNum, 0);
  EXPECT_GE(freeCorners(), 1) << "the board is not full";
  EXPECT_TRUE(Visible(g->m_NoMoves->Root())) << "the line shows on the game screen";
  EXPECT_EQ(g->m_NoMovesText->I18nKey(), "Quillet_Text_17");
  EXPECT_EQ(TextOf(g->m_NoMovesText), "没有可放的位置了");
  EXPECT_FALSE(g->TimerRunning()) << "the clock stops at the dead end";
  EXPECT_FALSE(Shown(Card())) << "a short beat before the card";

  ASSERT_TRUE(RunUntil([&] { return Shown(Card()); }, 180));
  Frames(2);  // what the card shows once its texts have all started
  EXPECT_EQ(Card()->m_ReasonText->I18nKey(), "Quillet_Text_17");
  EXPECT_EQ(TextOf(Card()->m_ReasonText), "没有可放的位置了");
  EXPECT_TRUE(Visible(Card()->m_ReasonText->Root()));
  EXPECT_FALSE(Visible(Card()->m_Banner->Root())) << "not the time's-up ribbon";
  EXPECT_EQ(TextOf(Card()->m_CompleteMapText), "0");
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}
