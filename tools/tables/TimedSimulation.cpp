#include "tools/tables/TimedSimulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/autoplay/AutoplayStrategy.h"
#include "game/model/MoveRules.h"
#include "game/model/ObstacleRules.h"
#include "game/model/PieceGrowth.h"
#include "game/model/PieceSizeChoice.h"
#include "game/model/UT_CommonTool.h"

namespace TimedSimulation {
namespace {

const cfg::Tpl::TplMap& NextBoard(const cfg::Tpl::Map& maps, int completed) {
  // As the board model chooses: board 1 starts a run; then the first row whose range holds
  // the count, else the last row.
  if (completed == 0) {
    if (auto first = maps.GetOrDefault(1)) return *first;
  }
  for (const auto& row : maps.DataList())
    if (PieceSizeChoice::InRange(row->Complete, completed)) return *row;
  return *maps.DataList().back();
}

MapGrid NewPiece(const cfg::Tpl::JigsawUnit& pieces, int completed, int cells = 0) {
  const int n = cells > 0 ? cells : PieceSizeChoice::Choose(pieces.DataList(), completed);
  UT_Random random = UT_CommonTool::NewRandom();
  return PieceGrowth::Grow(std::clamp(n, PieceGrowth::kMinCells, PieceGrowth::kMaxCells), random);
}

MapGrid NewBoard(const cfg::Tpl::TplMap& row) {
  return ObstacleRules::Place(std::max(1, row.Row), std::max(1, row.Col), std::max(0, row.Obstacle)).Grid;
}

bool Full(const MapGrid& board) {
  for (const auto& row : board)
    for (int32_t v : row)
      if (v == 0) return false;
  return true;
}

struct Slot {
  MapGrid Piece;
  double ReadyAt = 0;  // the piece may be picked up from then on
};

// The player's move: a tray slot (or -1 for a reward piece) and the board cell for the
// piece's top-left box cell.
struct Move {
  int Slot = -1;
  int Start = 0;
};

std::optional<Move> ChooseMove(const MapGrid& board, const std::vector<Slot>& tray, int rewardPieces,
                               double now) {
  std::vector<int> offered;
  std::vector<AutoplayGrid> shapes;
  for (int i = 0; i < static_cast<int>(tray.size()); ++i)
    if (tray[i].ReadyAt <= now) {
      offered.push_back(i);
      shapes.push_back(tray[i].Piece);
    }
  std::vector<AutoplayGrid> withRewards = shapes;
  for (int i = 0; i < std::min(rewardPieces, 3); ++i) withRewards.push_back({{1}});
  if (auto finish = AutoplayStrategy::Finish(board, withRewards, 10)) {
    if (finish->candidate < static_cast<int>(offered.size()))
      return Move{offered[finish->candidate], finish->startIndex};
    return Move{-1, finish->startIndex};
  }
  std::optional<Move> best;
  int bestScore = std::numeric_limits<int>::min();
  const int cells = static_cast<int>(board.size() * board[0].size());
  for (size_t k = 0; k < shapes.size(); ++k)
    for (int start = 0; start < cells; ++start) {
      if (!AutoplayStrategy::Fits(board, shapes[k], start)) continue;
      const int score = AutoplayStrategy::Score(board, shapes[k], start);
      if (score > bestScore) {
        bestScore = score;
        best = Move{offered[k], start};
      }
    }
  // A reward piece is kept for a finish or a real need: while a slot counts down to a new
  // piece, the player waits for it.
  const bool waiting = static_cast<int>(offered.size()) < static_cast<int>(tray.size());
  if (best || rewardPieces <= 0 || waiting) return best;
  const AutoplayGrid one{{1}};
  for (int start = 0; start < cells; ++start) {
    if (!AutoplayStrategy::Fits(board, one, start)) continue;
    const int score = AutoplayStrategy::Score(board, one, start);
    if (score > bestScore) {
      bestScore = score;
      best = Move{-1, start};
    }
  }
  return best;
}

int Percentile(const std::vector<int>& sorted, double p) {
  if (sorted.empty()) return 0;
  size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

RunResult PlayRun(const Tables& tables, double pace) {
  if (tables.Maps.DataList().empty()) throw std::invalid_argument("the map table is empty");
  const auto& sundry = tables.Sundry;
  RunResult result;
  int completed = 0;
  int rewardPieces = sundry.InitOneJigsawUnit();
  double deadline = sundry.GameTime();  // the tick that shows 0 ends the run
  const double refresh = std::max(0, sundry.JigsawUnitRefreshTime());
  std::vector<Slot> tray(std::max(1, sundry.OptionalNumber()));
  for (auto& slot : tray) slot.Piece = NewPiece(tables.Pieces, completed);
  MapGrid board = NewBoard(NextBoard(tables.Maps, completed));
  int32_t id = 0;
  double now = 0;
  double next = pace;    // the first move, after a look at the board
  double changedAt = 0;  // when the board or the tray last changed
  while (true) {
    now = next;
    if (now >= deadline || now >= kMaxRunSeconds) {
      result.End = Ending::Clock;
      result.Seconds = std::min(deadline, kMaxRunSeconds);
      break;
    }
    std::optional<Move> move = ChooseMove(board, tray, rewardPieces, now);
    if (!move) {
      std::vector<MapGrid> resting;
      double soonest = std::numeric_limits<double>::infinity();
      for (const auto& slot : tray) {
        if (slot.ReadyAt <= now)
          resting.push_back(slot.Piece);
        else
          soonest = std::min(soonest, slot.ReadyAt);
      }
      const bool counting = std::isfinite(soonest);
      if (MoveRules::IsDeadEnd(board, resting, rewardPieces, counting)) {
        // The game sees the dead end as soon as it arises and stops the clock there.
        result.End = Ending::NoMoves;
        result.Seconds = changedAt;
        break;
      }
      if (!counting) throw std::logic_error("the simulated player found no move where the rules see one");
      if (soonest >= deadline) {
        result.End = Ending::Clock;
        result.Seconds = deadline;
        break;
      }
      next = changedAt = soonest;  // moves as soon as the slot is ready
      continue;
    }
    // The drop: the piece is written into the board; it counts once its snap has ended.
    ++id;
    const MapGrid shape = move->Slot >= 0 ? tray[move->Slot].Piece : MapGrid{{1}};
    const int W = static_cast<int>(board[0].size());
    for (int r = 0; r < static_cast<int>(shape.size()); ++r)
      for (int c = 0; c < static_cast<int>(shape[r].size()); ++c)
        if (shape[r][c]) board[move->Start / W + r][move->Start % W + c] = id;
    if (move->Slot >= 0) {
      tray[move->Slot].Piece = NewPiece(tables.Pieces, completed);
      tray[move->Slot].ReadyAt = now + refresh;
    } else {
      --rewardPieces;
    }
    next = now + pace;
    changedAt = now + kSnapSeconds;
    if (!Full(board)) continue;
    const double done = now + kSnapSeconds;
    if (done >= deadline) {
      result.End = Ending::Clock;
      result.Seconds = deadline;
      break;
    }
    deadline += NextBoard(tables.Maps, completed).RewardTime;
    ++completed;
    if (!result.FirstBoardSeconds) result.FirstBoardSeconds = done;
    const int k = sundry.EachMapJigsawUnitReward();
    if (k != 0 && completed % k == 0) ++rewardPieces;
    board = NewBoard(NextBoard(tables.Maps, completed));
    next = std::max(next, done + kNextBoardSeconds);
    changedAt = done;
  }
  result.Boards = completed;
  return result;
}

std::vector<RunResult> PlayRuns(const Tables& tables, double pace, int runs, int32_t seed) {
  int32_t nextSeed = seed;
  UT_CommonTool::ScopedSeedSource seeds([&] { return nextSeed++; });
  std::vector<RunResult> results;
  results.reserve(static_cast<size_t>(std::max(0, runs)));
  for (int i = 0; i < runs; ++i) results.push_back(PlayRun(tables, pace));
  return results;
}

Summary Summarize(double pace, const std::vector<RunResult>& results) {
  Summary s;
  s.Pace = pace;
  s.Runs = static_cast<int>(results.size());
  if (results.empty()) return s;
  std::vector<int> boards;
  std::vector<double> seconds, firsts;
  int clock = 0, within15 = 0;
  for (const auto& r : results) {
    boards.push_back(r.Boards);
    seconds.push_back(r.Seconds);
    clock += r.End == Ending::Clock;
    if (r.FirstBoardSeconds) {
      firsts.push_back(*r.FirstBoardSeconds);
      within15 += *r.FirstBoardSeconds <= 15.0;
    }
  }
  std::sort(boards.begin(), boards.end());
  std::sort(seconds.begin(), seconds.end());
  std::sort(firsts.begin(), firsts.end());
  const double n = static_cast<double>(results.size());
  s.EndedOnClock = clock / n;
  s.EndedNoMoves = 1.0 - s.EndedOnClock;
  s.BoardsMedian = Percentile(boards, 50);
  s.BoardsP10 = Percentile(boards, 10);
  s.BoardsP90 = Percentile(boards, 90);
  s.FirstBoardWithin15s = within15 / n;
  const size_t rank95 = static_cast<size_t>(std::ceil(0.95 * n));
  if (firsts.size() >= rank95) s.FirstBoardSecondsP95 = firsts[rank95 - 1];
  s.RunSecondsMedian = seconds[static_cast<size_t>(std::ceil(0.5 * n)) - 1];
  return s;
}

}  // namespace TimedSimulation
