// The obstacle spacing rules on small hand-made boards, random placement, and the exact
// capacity search checked against a brute force over real placements.
#include <gtest/gtest.h>

#include <queue>
#include <unordered_set>

#include "game/model/ObstacleRules.h"
#include "game/model/UT_CommonTool.h"
#include "tools/tables/ObstacleCapacity.h"

namespace {

// Board from text rows: '#' obstacle, '.' empty.
MapGrid Board(std::initializer_list<const char*> rows) {
  MapGrid g;
  for (const char* row : rows) {
    std::vector<int32_t> cells;
    for (const char* p = row; *p; ++p) cells.push_back(*p == '#' ? -1 : 0);
    g.push_back(cells);
  }
  return g;
}

int Count(const MapGrid& g) {
  int n = 0;
  for (auto& row : g)
    for (int v : row) n += v == -1;
  return n;
}

// Checks a generated board against what the rules promise about the final result.
void ExpectRulesHold(const MapGrid& g) {
  const int R = static_cast<int>(g.size()), C = static_cast<int>(g[0].size());
  auto obstacle = [&](int r, int c) { return r >= 0 && r < R && c >= 0 && c < C && g[r][c] == -1; };
  for (int r = 0; r < R; ++r) {
    for (int c = 0; c < C; ++c) {
      if (!obstacle(r, c)) continue;
      int around = 0;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
          if ((dr || dc) && obstacle(r + dr, c + dc)) {
            ++around;
            // a partner of a pair has no other neighbour
            int partner = 0;
            for (int er = -1; er <= 1; ++er)
              for (int ec = -1; ec <= 1; ++ec)
                if ((er || ec) && obstacle(r + dr + er, c + dc + ec)) ++partner;
            EXPECT_EQ(partner, 1) << "group of three at " << r << "," << c;
          }
      EXPECT_LE(around, 1);
    }
  }
  if (C >= 2)
    for (int r = 0; r < R; ++r) {
      int n = 0;
      for (int c = 0; c < C; ++c) n += obstacle(r, c);
      EXPECT_LT(n, C) << "full row " << r;
    }
  if (R >= 2)
    for (int c = 0; c < C; ++c) {
      int n = 0;
      for (int r = 0; r < R; ++r) n += obstacle(r, c);
      EXPECT_LT(n, R) << "full column " << c;
    }
  // No diagonal of two or more cells, either way, is all obstacles.
  for (int dir : {1, -1}) {
    for (int start = -(R - 1); start <= C - 1 + (R - 1); ++start) {
      int cells = 0, blocked = 0;
      for (int r = 0; r < R; ++r) {
        const int c = dir == 1 ? start + r : start - r;
        if (c < 0 || c >= C) continue;
        ++cells;
        blocked += obstacle(r, c);
      }
      if (cells >= 2) {
        EXPECT_LT(blocked, cells) << (dir == 1 ? "full diagonal " : "full anti-diagonal ") << start;
      }
    }
  }
  int corners = obstacle(0, 0) + obstacle(0, C - 1) + obstacle(R - 1, 0) + obstacle(R - 1, C - 1);
  if (R > 1 || C > 1) {
    EXPECT_LE(corners, 1);
  }
}

}  // namespace

TEST(ObstacleRules, FirstObstacleIsAlwaysAccepted) {
  MapGrid g = Board({"...", "...", "..."});
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(ObstacleRules::Accepts(g, r, c, 0));
}

TEST(ObstacleRules, CornersOnlyFirst) {
  MapGrid g = Board({".....", ".....", "..#..", ".....", "....."});
  EXPECT_FALSE(ObstacleRules::Accepts(g, 0, 0, 1));
  EXPECT_FALSE(ObstacleRules::Accepts(g, 0, 4, 1));
  EXPECT_FALSE(ObstacleRules::Accepts(g, 4, 0, 1));
  EXPECT_FALSE(ObstacleRules::Accepts(g, 4, 4, 1));
  EXPECT_TRUE(ObstacleRules::Accepts(g, 0, 2, 1));
}

TEST(ObstacleRules, DiagonalsKeepAGap) {
  // (1,0)-(0,1) is an anti-diagonal of two cells.
  EXPECT_FALSE(ObstacleRules::Accepts(Board({".#...", ".....", ".....", "....."}), 1, 0, 1));
  // (0,3)-(1,4) is a main diagonal of two cells.
  EXPECT_FALSE(ObstacleRules::Accepts(Board({"...#.", ".....", ".....", "....."}), 1, 4, 1));
  // A longer diagonal with an empty cell left passes (the pair rule aside).
  EXPECT_TRUE(ObstacleRules::Accepts(Board({"#....", ".....", ".....", "....."}), 2, 2, 1));
  // The first obstacle of a board may sit anywhere, even on a two-cell diagonal's end.
  EXPECT_TRUE(ObstacleRules::Accepts(Board({".....", ".....", ".....", "....."}), 1, 0, 0));
}

TEST(ObstacleRules, RowsAndColumnsKeepAGap) {
  // 3 x 3: placed + 1 >= 3 applies; row 0 would be full.
  MapGrid twoCols = Board({"..", "#.", "..", ".."});
  EXPECT_FALSE(ObstacleRules::Accepts(twoCols, 1, 1, 2));  // row 1 would be all obstacles
  MapGrid twoRows = Board({".....", "..#.."});
  EXPECT_FALSE(ObstacleRules::Accepts(twoRows, 0, 2, 1));  // column 2 would be full
  // Below minSide the row test does not run, but the pair rule still does.
  MapGrid big = Board({"....", "#...", "....", "...."});
  EXPECT_TRUE(ObstacleRules::Accepts(big, 1, 1, 1));
}

TEST(ObstacleRules, AloneOrInPairs) {
  MapGrid pair = Board({".....", ".#...", ".....", ".....", "....."});
  EXPECT_TRUE(ObstacleRules::Accepts(pair, 1, 2, 1));  // joins a lone obstacle
  pair[1][2] = -1;
  EXPECT_FALSE(ObstacleRules::Accepts(pair, 1, 3, 2));  // third in a line
  EXPECT_FALSE(ObstacleRules::Accepts(pair, 2, 1, 2));  // third in an L
  EXPECT_FALSE(ObstacleRules::Accepts(pair, 2, 3, 2));  // third diagonally
  MapGrid two = Board({".....", ".#.#.", ".....", ".....", "....."});
  EXPECT_FALSE(ObstacleRules::Accepts(two, 1, 2, 2));  // bridges two lone ones
  EXPECT_TRUE(ObstacleRules::Accepts(two, 3, 2, 2));
}

TEST(ObstacleRules, PlacementHoldsTheRules) {
  for (int round = 0; round < 300; ++round) {
    auto result = ObstacleRules::Place(6 + round % 3, 5 + round % 4, 6);
    ASSERT_TRUE(result.Complete);
    EXPECT_EQ(Count(result.Grid), 6);
    ExpectRulesHold(result.Grid);
  }
}

// Small boards, where a diagonal of two or three cells is easily filled by chance, keep
// every promise too.
TEST(ObstacleRules, SmallBoardsNeverFillADiagonal) {
  struct Case {
    int rows, cols, obstacles;
  };
  for (Case c : {Case{2, 2, 1}, Case{2, 3, 2}, Case{3, 2, 2}, Case{3, 3, 2}, Case{3, 3, 3}, Case{3, 4, 3},
                 Case{4, 4, 4}}) {
    SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols) + ", " +
                 std::to_string(c.obstacles));
    int complete = 0;
    for (int round = 0; round < 200; ++round) {
      auto result = ObstacleRules::Place(c.rows, c.cols, c.obstacles);
      if (!result.Complete) continue;
      ++complete;
      ExpectRulesHold(result.Grid);
    }
    EXPECT_GT(complete, 0) << "the count fits the board";
  }
}

TEST(ObstacleRules, ZeroObstaclesGivesAnEmptyBoard) {
  auto result = ObstacleRules::Place(3, 4, 0);
  EXPECT_TRUE(result.Complete);
  EXPECT_EQ(result.Grid, MapGrid(3, std::vector<int32_t>(4, 0)));
}

TEST(ObstacleRules, InfeasibleCountStopsAtTheCeilingAndKeepsTheLastBoard) {
  auto result = ObstacleRules::Place(3, 3, 5, 25);
  EXPECT_FALSE(result.Complete);
  EXPECT_EQ(result.Attempts, 25);
  EXPECT_EQ(Count(result.Grid), result.Placed);
  EXPECT_GE(result.Placed, 1);
  ExpectRulesHold(result.Grid);
  // A board with no room left ends at once instead of drawing forever.
  auto full = ObstacleRules::Place(1, 1, 2, 25);
  EXPECT_FALSE(full.Complete);
  EXPECT_EQ(full.Placed, 1);
}

TEST(ObstacleRules, PlacementIsReproducibleWithAFixedSeedSource) {
  auto run = [] {
    int32_t next = 7;
    UT_CommonTool::ScopedSeedSource seeds([&] { return next++; });
    return ObstacleRules::Place(7, 7, 8).Grid;
  };
  EXPECT_EQ(run(), run());
}

namespace {

// The most obstacles reachable by any sequence of accepted placements.
int BruteForceMax(int R, int C) {
  const int cells = R * C;
  std::unordered_set<uint32_t> seen{0};
  std::queue<uint32_t> todo;
  todo.push(0);
  int best = 0;
  while (!todo.empty()) {
    uint32_t s = todo.front();
    todo.pop();
    MapGrid g(R, std::vector<int32_t>(C, 0));
    int placed = 0;
    for (int i = 0; i < cells; ++i)
      if (s >> i & 1) g[i / C][i % C] = -1, ++placed;
    best = std::max(best, placed);
    for (int i = 0; i < cells; ++i) {
      if (s >> i & 1) continue;
      if (!ObstacleRules::Accepts(g, i / C, i % C, placed)) continue;
      uint32_t t = s | (1u << i);
      if (seen.insert(t).second) todo.push(t);
    }
  }
  return best;
}

}  // namespace

TEST(ObstacleCapacity, MatchesBruteForceOnSmallBoards) {
  for (int R = 1; R <= 4; ++R)
    for (int C = 1; C <= 4; ++C)
      EXPECT_EQ(ObstacleCapacity::MaxObstacles(R, C), BruteForceMax(R, C)) << R << "x" << C;
  for (auto [R, C] : {std::pair{2, 6}, {6, 2}, {3, 5}, {5, 3}, {3, 6}, {2, 8}})
    EXPECT_EQ(ObstacleCapacity::MaxObstacles(R, C), BruteForceMax(R, C)) << R << "x" << C;
}

TEST(ObstacleCapacity, LargeBoardsAndLimits) {
  auto eight = ObstacleCapacity::MaxObstacles(8, 8);
  ASSERT_TRUE(eight.has_value());
  EXPECT_GE(*eight, 64 / 3);
  EXPECT_LE(*eight, 32);
  EXPECT_EQ(ObstacleCapacity::MaxObstacles(0, 5), std::nullopt);
  EXPECT_EQ(ObstacleCapacity::MaxObstacles(13, 13), std::nullopt);
  EXPECT_EQ(ObstacleCapacity::MaxObstacles(1, 30), 1);
}
