// A tray piece is drawn to fit only when the tray would otherwise hold nothing that fits.
#include "game/model/FittingPiece.h"

#include <gtest/gtest.h>

#include "game/model/MoveRules.h"
#include "game/model/PieceGrowth.h"

namespace {
int Cells(const MapGrid& shape) {
  int n = 0;
  for (const auto& row : shape)
    for (int32_t v : row) n += v != 0;
  return n;
}
}  // namespace

TEST(FittingPiece, GrowsSmallerOnlyWhenNothingInTheTrayFits) {
  // Free cells 0 and 2 on a 1 x 3 board, apart: only one cell fits.
  const MapGrid holes{{0, -1, 0}};
  const MapGrid open{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  const MapGrid full{{1, 1}, {1, 1}};
  struct Case {
    const char* what;
    MapGrid board;
    std::vector<MapGrid> others;
    int cells;
    int expectCells;
  };
  const std::vector<Case> cases{
      {"apart holes and a tray of pairs: one cell", holes, {{{1, 1}}}, 3, 1},
      {"apart holes, another tray piece fits: as drawn", holes, {{{1}}}, 3, 3},
      {"room for the piece drawn: as drawn", open, {}, 3, 3},
      {"a full board is about to go: as drawn", full, {}, 2, 2},
  };
  for (int seed = 1; seed <= 20; ++seed)
    for (const auto& c : cases) {
      UT_Random random(seed), same(seed);
      const MapGrid shape = FittingPiece::Grow(c.board, c.others, c.cells, random);
      EXPECT_EQ(Cells(shape), c.expectCells) << c.what << ", seed " << seed;
      if (c.expectCells == c.cells) {
        EXPECT_EQ(shape, PieceGrowth::Grow(c.cells, same)) << "the draw is kept: " << c.what;
      }
    }
  // Room for a lying pair only: a triple drawn is regrown smaller until it fits.
  for (int seed = 1; seed <= 20; ++seed) {
    UT_Random random(seed);
    const MapGrid shape = FittingPiece::Grow({{0, 0}, {-1, -1}}, {}, 3, random);
    EXPECT_TRUE(MoveRules::Fits({{0, 0}, {-1, -1}}, shape)) << "seed " << seed;
    EXPECT_LE(Cells(shape), 2) << "seed " << seed;
  }
}
