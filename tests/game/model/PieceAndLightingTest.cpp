// Piece layouts for every size, and the preview of a piece on a board.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/model/LightingRules.h"
#include "game/model/PieceGrowth.h"
#include "game/model/UT_CommonTool.h"

namespace {

int Filled(const MapGrid& s) {
  int n = 0;
  for (auto& row : s)
    for (int v : row) n += v != 0;
  return n;
}

// Flood-fills from the first filled cell in reading order and compares the cells reached with
// Filled's count; a second group is never reached, so the counts differ. Every row must be as long
// as the first, because cells are indexed as row * C + column.
bool FourConnected(const MapGrid& s) {
  const int R = static_cast<int>(s.size()), C = static_cast<int>(s[0].size());
  std::vector<int> stack;
  std::vector<bool> seen(R * C, false);
  for (int i = 0; i < R * C && stack.empty(); ++i)
    if (s[i / C][i % C]) stack.push_back(i), seen[i] = true;
  int reached = 0;
  while (!stack.empty()) {
    int i = stack.back();
    stack.pop_back();
    ++reached;
    int r = i / C, c = i % C;
    const int nb[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
    for (auto& p : nb) {
      if (p[0] < 0 || p[0] >= R || p[1] < 0 || p[1] >= C) continue;
      int j = p[0] * C + p[1];
      // Marking a cell when it is pushed, not when it is popped, keeps it from entering the stack
      // twice and being counted twice in reached.
      if (s[p[0]][p[1]] && !seen[j]) seen[j] = true, stack.push_back(j);
    }
  }
  return reached == Filled(s);
}

}  // namespace

TEST(PieceGrowth, EverySizeIsExactConnectedAndTight) {
  int32_t seed = 1;
  // Seeds come from a counter instead of the real source, so a failing draw comes up again on the
  // next run.
  UT_CommonTool::ScopedSeedSource seeds([&] { return seed++; });
  for (int n = 1; n <= 20; ++n) {
    for (int round = 0; round < 400; ++round) {
      UT_Random random = UT_CommonTool::NewRandom();
      MapGrid s = PieceGrowth::Grow(n, random);
      ASSERT_FALSE(s.empty());
      const size_t C = s[0].size();
      // Equal row lengths are asserted first because FourConnected and the column loop below index
      // each row by the first row's width.
      for (auto& row : s) ASSERT_EQ(row.size(), C);
      ASSERT_EQ(Filled(s), n) << "n=" << n;
      ASSERT_TRUE(FourConnected(s)) << "n=" << n;
      for (auto& row : s) {
        int used = 0;
        for (int v : row) used += v;
        ASSERT_GT(used, 0) << "empty row, n=" << n;
      }
      for (size_t c = 0; c < C; ++c) {
        int used = 0;
        for (auto& row : s) used += row[c];
        ASSERT_GT(used, 0) << "empty column, n=" << n;
      }
    }
  }
}

TEST(PieceGrowth, BoxShapes) {
  // Pairs are rows, then columns. The sets are compared for equality, so an unlisted box fails the
  // test, and so does a listed one that 2000 draws never produce. The lists are not symmetric:
  // four cells may stand as 3 x 2 but never lie as 2 x 3.
  std::map<int, std::set<std::pair<int, int>>> expected{
      {1, {{1, 1}}},
      {2, {{1, 2}, {2, 1}}},
      {3, {{1, 3}, {2, 2}, {3, 1}}},
      {4, {{1, 4}, {2, 2}, {3, 2}, {4, 1}}},
      {5, {{2, 3}, {3, 2}, {4, 2}}},
  };
  for (auto& [n, boxes] : expected) {
    std::set<std::pair<int, int>> seen;
    for (int round = 0; round < 2000; ++round) {
      UT_Random random(round * 7919 + n);
      MapGrid s = PieceGrowth::Grow(n, random);
      seen.insert({static_cast<int>(s.size()), static_cast<int>(s[0].size())});
      if (n == 4 && s.size() == 2 && s[0].size() == 2) {
        EXPECT_EQ(Filled(s), 4);
      }
    }
    EXPECT_EQ(seen, boxes) << "n=" << n;
  }
  UT_Random random(3);
  MapGrid big = PieceGrowth::Grow(20, random);
  EXPECT_EQ(big.size(), 5u);
}

TEST(PieceGrowth, CountsOutsideTheRangeAreRefused) {
  UT_Random random(1);
  // 0 and 21 sit just outside the accepted range. A different exception type would not be caught
  // here and would fail the test as well.
  for (int n : {0, -3, 21, 1000}) {
    try {
      PieceGrowth::Grow(n, random);
      ADD_FAILURE() << n;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "piece cell count " + std::to_string(n) + " is outside 1 to 20");
    }
  }
}

TEST(UT_Random, NextRangeAndSeedBytes) {
  UT_Random random(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = random.Next(1, 6);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 6);
    seen.insert(v);
  }
  // The upper bound is exclusive: Next(1, 6) yields 1 to 5, five values. Equal bounds return that
  // bound, and only reversed bounds throw.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(random.Next(4, 4), 4);
  EXPECT_THROW(random.Next(5, 4), std::invalid_argument);
  const unsigned char bytes[4] = {0x01, 0x02, 0x03, 0x84};
  // The first byte is the lowest one. The last byte, 0x84, has its top bit set, so the expected
  // seed is negative and the sign is covered too.
  EXPECT_EQ(UT_CommonTool::SeedFromBytes(bytes), static_cast<int32_t>(0x84030201u));
  // The real source answers and varies.
  std::set<int32_t> seeds;
  for (int i = 0; i < 8; ++i) seeds.insert(UT_CommonTool::GetRandomSeed());
  EXPECT_GT(seeds.size(), 1u);
}

TEST(LightingRules, FitsExactlyAtTheBottomRightAndNotBeyond) {
  MapGrid board(4, std::vector<int32_t>(5, 0));
  MapGrid shape{{1, 1}, {0, 1}};
  std::vector<int32_t> lit;
  // Box 2x2 at row 2, column 3: the last place it fits.
  ASSERT_TRUE(LightingRules::Compute(board, 2 * 5 + 3, shape, 7, lit));
  // Start 13 is row 2, column 3. The filled cells land on 13, 14 and 19; the shape's hole falls on
  // 18, which is not lit.
  EXPECT_EQ(lit, (std::vector<int32_t>{13, 14, 19}));
  EXPECT_FALSE(LightingRules::Compute(board, 2 * 5 + 4, shape, 7, lit));  // one column too far
  // The earlier success left three cells in lit, so this shows that a refused placement empties
  // the list instead of keeping old cells.
  EXPECT_TRUE(lit.empty());
  EXPECT_FALSE(LightingRules::Compute(board, 3 * 5 + 3, shape, 7, lit));  // one row too far
}

TEST(LightingRules, HolesMayLieOverObstaclesButCellsMayNot) {
  MapGrid board{{0, -1, 0}, {0, 0, 0}};
  std::vector<int32_t> lit;
  // From cell 0 the hole lies over the obstacle at cell 1 and the filled cells take 0, 3 and 4.
  // The flat pair below needs cell 1 itself and is refused.
  MapGrid hollow{{1, 0}, {1, 1}};
  EXPECT_TRUE(LightingRules::Compute(board, 0, hollow, 3, lit));
  EXPECT_EQ(lit, (std::vector<int32_t>{0, 3, 4}));
  EXPECT_FALSE(LightingRules::Compute(board, 0, MapGrid{{1, 1}}, 3, lit));
  EXPECT_TRUE(lit.empty());
}

TEST(LightingRules, OwnCellsAreFreeOtherPiecesAreNot) {
  MapGrid board{{5, 5, 0}, {0, 9, 0}};
  std::vector<int32_t> lit;
  // Piece 5 holds cells 0 and 1. Shifted to start at 1 it covers its own cell 1 and the empty cell
  // 2. Standing up from cell 1 it would need cell 4, which belongs to piece 9.
  EXPECT_TRUE(LightingRules::Compute(board, 1, MapGrid{{1, 1}}, 5, lit));
  EXPECT_EQ(lit, (std::vector<int32_t>{1, 2}));
  EXPECT_FALSE(LightingRules::Compute(board, 1, MapGrid{{1}, {1}}, 5, lit));
}
