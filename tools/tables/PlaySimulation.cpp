/*
 * Run plays boards one after another until one cannot be covered or maxBoards is reached, and
 * records how many were completed. For each board, BoardFor picks the table row, the obstacle
 * rules fill the grid, and PlayBoard covers it with a greedy player that looks one move ahead and
 * ranks moves by RegionPenalty. The tray starts fresh on each board, while the stock of reward
 * pieces carries over within a run.
 */
#include "tools/tables/PlaySimulation.h"

#include <algorithm>

#include "game/model/LightingRules.h"
#include "game/model/ObstacleRules.h"
#include "game/model/PieceGrowth.h"
#include "game/model/PieceSizeChoice.h"
#include "game/model/UT_CommonTool.h"

namespace PlaySimulation {
namespace {

int CellCount(const MapGrid& shape) {
  int n = 0;
  for (const auto& row : shape)
    for (int v : row) n += v != 0;
  return n;
}

// Penalty of the empty regions a board leaves: lone cells and pairs are the ones that
// block trays.
double RegionPenalty(const MapGrid& board) {
  const int R = static_cast<int>(board.size()), C = static_cast<int>(board[0].size());
  std::vector<char> seen(R * C, 0);
  std::vector<int> stack;
  double penalty = 0;
  for (int start = 0; start < R * C; ++start) {
    // Each unseen empty cell starts a flood fill over its four neighbours, so every region is
    // counted once, from its first cell in row order.
    if (seen[start] || board[start / C][start % C] != 0) continue;
    int size = 0;
    stack.assign(1, start);
    seen[start] = 1;
    while (!stack.empty()) {
      int k = stack.back();
      stack.pop_back();
      ++size;
      const int r = k / C, c = k % C;
      const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
      for (const auto& q : next) {
        if (q[0] < 0 || q[0] >= R || q[1] < 0 || q[1] >= C) continue;
        const int j = q[0] * C + q[1];
        if (!seen[j] && board[q[0]][q[1]] == 0) seen[j] = 1, stack.push_back(j);
      }
    }
    // A board left with one lone cell, one pair and one region of nine costs 3.0 + 1.5 + 0.3 =
    // 4.8. A full board costs 0.
    penalty += size == 1 ? 3.0 : size == 2 ? 1.5 : 0.3;
  }
  return penalty;
}

// The first board prefers the row with id 1. Otherwise the first row whose Complete range holds
// the count wins, and the last row serves counts that no range covers. The list must not be empty,
// which Run checks beforehand.
const cfg::Tpl::TplMap& BoardFor(const cfg::Tpl::Map& maps, int completed) {
  if (completed == 0) {
    if (auto first = maps.GetOrDefault(1)) return *first;
  }
  for (const auto& row : maps.DataList())
    if (PieceSizeChoice::InRange(row->Complete, completed)) return *row;
  return *maps.DataList().back();
}

// Plays one board; false when the player is stuck before it is covered.
bool PlayBoard(MapGrid board, const cfg::Tpl::JigsawUnit& pieces, int completed, int& rewardPieces,
               int traySlots) {
  auto newPiece = [&] {
    UT_Random random = UT_CommonTool::NewRandom();
    return PieceGrowth::Grow(PieceSizeChoice::Choose(pieces.DataList(), completed), random);
  };
  std::vector<MapGrid> tray;
  for (int i = 0; i < traySlots; ++i) tray.push_back(newPiece());
  const int R = static_cast<int>(board.size()), C = static_cast<int>(board[0].size());
  int32_t id = 1;
  std::vector<int32_t> lit;
  while (true) {
    bool full = true;
    for (const auto& row : board)
      for (int v : row) full &= v != 0;
    if (full) return true;

    int bestSlot = -1, bestStart = -1;
    double bestScore = 1e18;
    for (int slot = 0; slot < traySlots; ++slot) {
      const int size = CellCount(tray[slot]);
      for (int start = 0; start < R * C; ++start) {
        if (!LightingRules::Compute(board, start, tray[slot], -2, lit)) continue;
        MapGrid after = board;
        for (int idx : lit) after[idx / C][idx % C] = -2;
        // Lower is better. Four cells that leave one lone cell score 3.0 - 2.0 = 1.0, and lose to
        // three cells that leave a pair, at 1.5 - 1.5 = 0. Ties keep the earlier slot and start.
        const double score = RegionPenalty(after) - 0.5 * size;
        if (score < bestScore) bestScore = score, bestSlot = slot, bestStart = start;
      }
    }
    ++id;
    if (bestSlot >= 0) {
      // Computed again because lit now holds the outcome of the last placement tried, not of the
      // best one.
      LightingRules::Compute(board, bestStart, tray[bestSlot], -2, lit);
      for (int idx : lit) board[idx / C][idx % C] = id;
      tray[bestSlot] = newPiece();
      continue;
    }
    // Reward pieces are spent only when no tray piece fits anywhere, and the tray stays as it is
    // afterwards.
    if (rewardPieces <= 0) return false;
    // A reward piece goes where a lone empty cell would otherwise stay.
    int bestCell = -1;
    double bestPenalty = 1e18;
    for (int idx = 0; idx < R * C; ++idx) {
      if (board[idx / C][idx % C] != 0) continue;
      MapGrid after = board;
      after[idx / C][idx % C] = id;
      const double p = RegionPenalty(after);
      if (p < bestPenalty) bestPenalty = p, bestCell = idx;
    }
    // The board is not full at this point, so the loop has found at least one empty cell and
    // bestCell is valid.
    board[bestCell / C][bestCell % C] = id;
    --rewardPieces;
  }
}

}  // namespace

Result Run(const cfg::Tpl::Map& maps, const cfg::Tpl::JigsawUnit& pieces, const cfg::Tpl::Sundry& sundry,
           int runs, int maxBoards, int32_t seed) {
  Result result;
  if (maps.DataList().empty()) return result;
  // One counter feeds all runs of the call: later runs continue the sequence and differ from the
  // first, yet the same seed gives the same figures again.
  int32_t next = seed;
  UT_CommonTool::ScopedSeedSource seeds([&] { return next++; });
  for (int run = 0; run < runs; ++run) {
    int completed = 0;
    int rewardPieces = sundry.InitOneJigsawUnit();
    while (completed < maxBoards) {
      const auto& row = BoardFor(maps, completed);
      if (row.Row < 1 || row.Col < 1) break;
      auto placed = ObstacleRules::Place(row.Row, row.Col, row.Obstacle);
      if (!PlayBoard(std::move(placed.Grid), pieces, completed, rewardPieces,
                     std::max(1, sundry.OptionalNumber())))
        break;
      ++completed;
      // With k = 3, a piece is added after boards 3, 6 and 9. Zero means no reward, and testing it
      // first avoids a division by zero.
      const int k = sundry.EachMapJigsawUnitReward();
      if (k != 0 && completed % k == 0) ++rewardPieces;
    }
    result.BoardsPerRun.push_back(completed);
  }
  std::sort(result.BoardsPerRun.begin(), result.BoardsPerRun.end());
  return result;
}

}  // namespace PlaySimulation
