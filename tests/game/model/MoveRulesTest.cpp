// The dead-end rule the game and the simulation share, on boards worked out by hand.
#include "game/model/MoveRules.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const MapGrid kLyingPair{{1, 1}};
const MapGrid kStandingPair{{1}, {1}};

struct Case {
  const char* what;
  MapGrid board;
  std::vector<MapGrid> resting;
  int rewards;
  bool countingDown;
  std::optional<MoveRules::MovablePiece> last;
  bool deadEnd;
};

}  // namespace

TEST(MoveRules, ADeadEndIsABoardNoPieceFitsEvenAfterTheLastPieceMoves) {
  // 0 8 0 | 7 6 5 | 0 4 0: piece 7 (one cell) moved to cell 0 frees cells 3 and 6 for a
  // standing pair; no spot it can take makes room for a lying one.
  const MapGrid cross{{0, 8, 0}, {7, 6, 5}, {0, 4, 0}};
  const MoveRules::MovablePiece seven{7, {{1}}};
  const MapGrid full{{1, 2}, {3, 4}};
  const std::vector<Case> cases{
      {"a standing pair after moving the last piece", cross, {kStandingPair}, 0, false, seven, false},
      {"the same board if 7 could not move", cross, {kStandingPair}, 0, false, std::nullopt, true},
      {"a lying pair: no spot for 7 makes room", cross, {kLyingPair}, 0, false, seven, true},
      {"a piece that is not the one placed last stays put",
       cross,
       {kStandingPair},
       0,
       false,
       MoveRules::MovablePiece{8, {{1}}},
       true},
      {"a reward piece fits any free cell", cross, {kLyingPair}, 1, false, std::nullopt, false},
      {"a slot counting down will bring a new piece", cross, {kLyingPair}, 0, true, std::nullopt, false},
      {"an empty tray and nothing coming", cross, {}, 0, false, seven, true},
      {"a full board is being completed", full, {kLyingPair}, 0, false, std::nullopt, false},
      {"a piece that fits as it is", {{0, 0}, {-1, 9}}, {kLyingPair}, 0, false, std::nullopt, false},
      // The moved piece may overlap its own cells: the pair 9 9 slides one cell right and
      // frees cell 1 for a standing pair with cell 5.
      {"a move onto its own cells",
       {{0, 9, 9, 0}, {-1, 0, -1, -1}},
       {kStandingPair},
       0,
       false,
       MoveRules::MovablePiece{9, kLyingPair},
       false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MoveRules::IsDeadEnd({c.board, c.resting, c.rewards, c.countingDown, c.last}), c.deadEnd)
        << c.what;
}
