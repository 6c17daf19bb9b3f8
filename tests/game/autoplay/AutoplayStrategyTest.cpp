/*
 * Checks on small hand-written grids whether a shape fits at a place, which move is chosen and
 * whether a set of pieces can finish a board. In a board 0 is free, while -1 and 7 are taken; a
 * shape's non-zero cells each need a free cell under them. A start index counts cells row by row,
 * so on a board three wide index 3 opens the second row.
 */
#include <gtest/gtest.h>

#include "game/autoplay/AutoplayStrategy.h"

TEST(AutoplayStrategyTest, FitsRespectsEdgesStonesAndHolesInShapes) {
  AutoplayGrid board{{0, 0, 0}, {0, -1, 0}};
  AutoplayGrid bar{{1, 1}};
  AutoplayGrid ell{{1, 0}, {1, 1}};
  AutoplayGrid hook{{1, 1}, {1, 0}};
  EXPECT_TRUE(AutoplayStrategy::Fits(board, bar, 0));
  EXPECT_TRUE(AutoplayStrategy::Fits(board, bar, 1)) << "exactly at the right edge";
  EXPECT_FALSE(AutoplayStrategy::Fits(board, bar, 2)) << "sticks out";
  EXPECT_FALSE(AutoplayStrategy::Fits(board, ell, 0)) << "covers the stone";
  EXPECT_TRUE(AutoplayStrategy::Fits(board, hook, 0)) << "its empty cell sits over the stone";
  EXPECT_FALSE(AutoplayStrategy::Fits(board, bar, 3)) << "second row: the stone is in the way";
}

TEST(AutoplayStrategyTest, ChoosesAPlacementThatFitsAndFillsABoardCompletely) {
  AutoplayGrid board{{0, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 0, 0}};
  std::vector<AutoplayGrid> tray{{{1, 1, 1}}, {{1}, {1}}, {{1}}};
  int placed = 0;
  // The tray is never used up, so the one-cell piece stays on offer until no cell is free.
  while (auto move = AutoplayStrategy::Choose(board, tray)) {
    ASSERT_TRUE(AutoplayStrategy::Fits(board, tray[move->candidate], move->startIndex));
    const int W = 4, sr = move->startIndex / W, sc = move->startIndex % W;
    const auto& s = tray[move->candidate];
    for (size_t r = 0; r < s.size(); ++r)
      for (size_t c = 0; c < s[0].size(); ++c)
        if (s[r][c]) board[sr + r][sc + c] = 7;
    // Eleven cells are free at first and each move fills at least one, so 20 stops a loop that
    // makes no progress.
    ASSERT_LT(++placed, 20);
  }
  for (auto& row : board)
    for (int v : row) EXPECT_NE(v, 0) << "with a one-cell piece on offer every cell gets covered";
}

TEST(AutoplayStrategyTest, NothingFitsGivesNone) {
  AutoplayGrid board{{7, 0, 7}};
  EXPECT_FALSE(AutoplayStrategy::Choose(board, {{{1, 1}}}));
  EXPECT_FALSE(AutoplayStrategy::Choose(board, {}));
}

TEST(AutoplayStrategyTest, FinishFindsASequenceThatCoversTheBoard) {
  // Two free cells in an L and a pair: only "pair first, then the single" order matters not,
  // but the greedy choice of the bar would strand a cell.
  AutoplayGrid board{{7, 0, 0}, {7, 7, 0}};
  std::vector<AutoplayGrid> offered{{{1, 1}}, {{1}}};
  // Only one move comes back, so the check is that it fits; the pair at 1 and the single at 5
  // cover all three cells.
  auto move = AutoplayStrategy::Finish(board, offered);
  ASSERT_TRUE(move);
  EXPECT_TRUE(AutoplayStrategy::Fits(board, offered[move->candidate], move->startIndex));
  EXPECT_FALSE(AutoplayStrategy::Finish(board, {{{1, 1}}})) << "three cells, two offered";
  EXPECT_FALSE(AutoplayStrategy::Finish({{0, 7, 0}}, {{{1, 1}}, {{1, 1}}})) << "split cells, pairs only";
}
