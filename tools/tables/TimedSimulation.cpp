/*
 * Plays whole runs on a simulated clock, where time is a number that jumps from one decision to
 * the next. PlayRuns installs a fixed seed sequence and calls PlayRun, which builds a Run for a
 * single Play. Play loops: Choose asks the policy for a move, Apply changes board, tray and
 * deadline, and a full board is rewarded and replaced. If there is no move, Play ends the run or
 * jumps to the next slot that becomes ready. Random draws come from one shared source, so adding,
 * removing or reordering a draw changes the figures. Summarize turns the results into percentiles
 * and shares.
 */
#include "tools/tables/TimedSimulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/autoplay/AutoplayStrategy.h"
#include "game/model/FittingPiece.h"
#include "game/model/MoveRules.h"
#include "game/model/NewPiecesRule.h"
#include "game/model/ObstacleRules.h"
#include "game/model/PieceGrowth.h"
#include "game/model/PieceSizeChoice.h"
#include "game/model/UT_CommonTool.h"

namespace TimedSimulation {

std::optional<Policy> PolicyNamed(const std::string& name) {
  if (name == "solver") return Policy::Solver;
  if (name == "careless") return Policy::Careless;
  return std::nullopt;
}

const char* NameOf(Policy policy) { return policy == Policy::Careless ? "careless" : "solver"; }

namespace {

// Returns a reference into the table, which has to outlive it. The list must not be empty, since
// the last row is the fallback; PlayRun checks that.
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

// At least one cell, because later code reads board[0] for the width.
MapGrid NewBoard(const cfg::Tpl::TplMap& row) {
  return ObstacleRules::Place(std::max(1, row.Row), std::max(1, row.Col), std::max(0, row.Obstacle)).Grid;
}

// 0 is a free cell; any other value counts as covered.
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

// What the player does with one move.
struct Move {
  // MoveLast uses only Start, and NewPieces uses neither of the fields below.
  enum Kind { Place, MoveLast, NewPieces } What = Place;
  int Slot = -1;  // the tray slot placed from; -1 for a reward piece
  int Start = 0;  // the board cell under the piece's top-left box cell
};

// One run's state and the rules that change it.
class Run {
 public:
  Run(const Tables& tables, const Player& player) : m_Tables(tables), m_Player(player) {}
  RunResult Play();

 private:
  // The fitting draw looks at m_Board and at the other shapes, so both must be up to date before
  // the call. The chosen size is clamped to what piece growth accepts.
  MapGrid NewTrayPiece(const std::vector<MapGrid>& others) {
    const int n = std::clamp(PieceSizeChoice::Choose(m_Tables.Pieces.DataList(), m_Completed),
                             PieceGrowth::kMinCells, PieceGrowth::kMaxCells);
    UT_Random random = UT_CommonTool::NewRandom();
    if (!m_Player.Ways.FittingPieces) return PieceGrowth::Grow(n, random);
    return FittingPiece::Grow(m_Board, others, n, random);
  }
  // The shapes of every slot but `except`.
  std::vector<MapGrid> TrayBut(int except) const {
    std::vector<MapGrid> others;
    for (int i = 0; i < static_cast<int>(m_Tray.size()); ++i)
      if (i != except) others.push_back(m_Tray[i].Piece);
    return others;
  }
  void FillTray(double readyAt) {
    // Holds only the new pieces, so the old tray has no influence: the first slot is drawn against
    // none, the second against one, and so on.
    std::vector<MapGrid> drawn;
    for (auto& slot : m_Tray) {
      slot.Piece = NewTrayPiece(drawn);
      slot.ReadyAt = readyAt;
      drawn.push_back(slot.Piece);
    }
  }
  // The remaining time is rounded down to whole seconds first: 10.9 s left is judged as 10.
  bool CanBuyNewPieces(double now) const {
    return m_Player.Ways.NewPieces &&
           NewPiecesRule::Affordable(static_cast<int>(std::floor(m_Deadline - now)));
  }
  // The returned slot numbers and the shapes run in step: with slot 1 of 3 counting down, the
  // result is {0, 2} and shapes[1] belongs to slot 2. The caller has to pass shapes in empty.
  std::vector<int> Ready(double now, std::vector<MapGrid>& shapes) const {
    std::vector<int> offered;
    for (int i = 0; i < static_cast<int>(m_Tray.size()); ++i)
      if (m_Tray[i].ReadyAt <= now) {
        offered.push_back(i);
        shapes.push_back(m_Tray[i].Piece);
      }
    return offered;
  }
  std::optional<Move> Choose(double now);
  std::optional<Move> SolverMove(double now);
  std::optional<Move> CarelessMove(double now);
  std::optional<Move> WayOutMove(double now, const std::vector<MapGrid>& shapes, bool waiting,
                                 bool randomSpot);
  void Apply(const Move& move, double now);

  const Tables& m_Tables;
  const Player& m_Player;
  MapGrid m_Board;
  std::vector<Slot> m_Tray;
  int m_Completed = 0;
  int m_RewardPieces = 0;
  // Moves during the run: completed boards push it back, and buying new pieces pulls it forward.
  double m_Deadline = 0;
  // Raised before use, so the first piece gets 1 and 0 stays free for empty cells. It runs on
  // across boards.
  int32_t m_Id = 0;
  // The piece placed last on this board, which may still be moved.
  std::optional<MoveRules::MovablePiece> m_Last;
  int m_NewPiecesUsed = 0;
};

// Cells are numbered row by row: on a board 5 wide, start 7 is row 1, column 2.
std::vector<int> LegalStarts(const MapGrid& board, const MapGrid& shape) {
  std::vector<int> starts;
  const int cells = static_cast<int>(board.size() * board[0].size());
  for (int start = 0; start < cells; ++start)
    if (AutoplayStrategy::Fits(board, shape, start)) starts.push_back(start);
  return starts;
}

// An index from 0 to count - 1; count must be above 0.
int Pick(int count) { return UT_CommonTool::NewRandom().Next(0, count); }

std::optional<Move> Run::WayOutMove(double now, const std::vector<MapGrid>& shapes, bool waiting,
                                    bool randomSpot) {
  // First what the board offers for free: the last piece moved where it lets a piece fit.
  if (m_Last) {
    std::vector<int> helping;
    for (int start : MoveRules::MoveStarts(m_Board, *m_Last))
      if (MoveRules::AnyFits(MoveRules::WithPieceAt(m_Board, *m_Last, start), shapes))
        helping.push_back(start);
    // The solver takes the first helpful spot, the careless player a random one.
    if (!helping.empty())
      return Move{Move::MoveLast, -1, helping[randomSpot ? Pick(static_cast<int>(helping.size())) : 0]};
  }
  // While a slot counts down nothing is bought; the empty result makes Play wait for that slot.
  if (!waiting && CanBuyNewPieces(now)) return Move{Move::NewPieces};
  return std::nullopt;
}

std::optional<Move> Run::SolverMove(double now) {
  std::vector<AutoplayGrid> shapes;
  const std::vector<int> offered = Ready(now, shapes);
  // Reward pieces go after the tray shapes, so the candidate number tells them apart: with 2 ready
  // slots, candidates 0 and 1 are tray pieces and candidate 2 is a reward piece. At most three
  // join the search.
  std::vector<AutoplayGrid> withRewards = shapes;
  for (int i = 0; i < std::min(m_RewardPieces, 3); ++i) withRewards.push_back({{1}});
  // Only one step of the finish is played; the next move searches again from the changed board.
  if (auto finish = AutoplayStrategy::Finish(m_Board, withRewards, 10)) {
    if (finish->candidate < static_cast<int>(offered.size()))
      return Move{Move::Place, offered[finish->candidate], finish->startIndex};
    return Move{Move::Place, -1, finish->startIndex};
  }
  std::optional<Move> best;
  int bestScore = std::numeric_limits<int>::min();
  const int cells = static_cast<int>(m_Board.size() * m_Board[0].size());
  for (size_t k = 0; k < shapes.size(); ++k)
    for (int start = 0; start < cells; ++start) {
      if (!AutoplayStrategy::Fits(m_Board, shapes[k], start)) continue;
      const int score = AutoplayStrategy::Score(m_Board, shapes[k], start);
      // Strictly greater, so a tie stays with the earlier slot and then the lower start.
      if (score > bestScore) {
        bestScore = score;
        best = Move{Move::Place, offered[k], start};
      }
    }
  // A reward piece is kept for a finish or a real need: while a slot counts down to a new
  // piece, the player waits for it.
  const bool waiting = offered.size() < m_Tray.size();
  if (best || waiting) return best;
  if (m_RewardPieces > 0) {
    const AutoplayGrid one{{1}};
    for (int start = 0; start < cells; ++start) {
      if (!AutoplayStrategy::Fits(m_Board, one, start)) continue;
      const int score = AutoplayStrategy::Score(m_Board, one, start);
      if (score > bestScore) {
        bestScore = score;
        best = Move{Move::Place, -1, start};
      }
    }
    return best;
  }
  // Reached only with no slot counting down and no reward piece left, so waiting is false here.
  return WayOutMove(now, shapes, waiting, false);
}

std::optional<Move> Run::CarelessMove(double now) {
  std::vector<MapGrid> shapes;
  const std::vector<int> offered = Ready(now, shapes);
  std::vector<int> fitting;
  for (int k = 0; k < static_cast<int>(shapes.size()); ++k)
    if (MoveRules::Fits(m_Board, shapes[k])) fitting.push_back(k);
  if (!fitting.empty()) {
    // The piece is drawn first and its spot second, so a piece with many legal spots is no
    // likelier than one with few. The list of starts is non-empty as long as both Fits functions
    // agree.
    const int k = fitting[Pick(static_cast<int>(fitting.size()))];
    const std::vector<int> starts = LegalStarts(m_Board, shapes[k]);
    return Move{Move::Place, offered[k], starts[Pick(static_cast<int>(starts.size()))]};
  }
  // Unlike the solver, this player spends a reward piece even while a slot is counting down.
  if (m_RewardPieces > 0) {
    const std::vector<int> starts = LegalStarts(m_Board, {{1}});
    if (!starts.empty()) return Move{Move::Place, -1, starts[Pick(static_cast<int>(starts.size()))]};
  }
  return WayOutMove(now, shapes, offered.size() < m_Tray.size(), true);
}

std::optional<Move> Run::Choose(double now) {
  return m_Player.Kind == Policy::Careless ? CarelessMove(now) : SolverMove(now);
}

// Carries out the move without checking it; Choose must have found it legal on the current board.
void Run::Apply(const Move& move, double now) {
  const int W = static_cast<int>(m_Board[0].size());
  if (move.What == Move::NewPieces) {
    m_Deadline -= NewPiecesRule::kCostSeconds;
    ++m_NewPiecesUsed;
    // The replacement pieces are ready at once, with no countdown.
    FillTray(now);
    return;
  }
  if (move.What == Move::MoveLast) {
    // m_Last is kept, so the same piece may be moved again. The tray is untouched.
    m_Board = MoveRules::WithPieceAt(m_Board, *m_Last, move.Start);
    return;
  }
  const MapGrid shape = move.Slot >= 0 ? m_Tray[move.Slot].Piece : MapGrid{{1}};
  const int32_t id = ++m_Id;
  m_Last = MoveRules::MovablePiece{id, shape};
  // Start splits into row and column: with W = 5 and Start = 7, shape cell (1, 0) lands on row 2,
  // column 2.
  for (int r = 0; r < static_cast<int>(shape.size()); ++r)
    for (int c = 0; c < static_cast<int>(shape[r].size()); ++c)
      if (shape[r][c]) m_Board[move.Start / W + r][move.Start % W + c] = id;
  if (move.Slot >= 0) {
    // Drawn after the board was written, so the new piece is fitted to the board with this piece
    // on it. On a drop that fills the board, m_Completed has not been raised yet, so the size
    // follows the old count.
    m_Tray[move.Slot].Piece = NewTrayPiece(TrayBut(move.Slot));
    m_Tray[move.Slot].ReadyAt = now + std::max(0, m_Tables.Sundry.JigsawUnitRefreshTime());
  } else {
    --m_RewardPieces;
  }
}

RunResult Run::Play() {
  const auto& sundry = m_Tables.Sundry;
  const double pace = m_Player.Pace;
  RunResult result;
  m_RewardPieces = sundry.InitOneJigsawUnit();
  m_Deadline = sundry.GameTime();  // the tick that shows 0 ends the run
  // The board has to exist before FillTray, which may fit the pieces to it.
  m_Board = NewBoard(NextBoard(m_Tables.Maps, m_Completed));
  m_Tray.assign(std::max(1, sundry.OptionalNumber()), Slot{});
  FillTray(0);
  double now = 0;
  double next = pace;    // the first drop, a pace after the first pick-up started the clock
  double changedAt = 0;  // when the board or the tray last changed
  while (true) {
    now = next;
    // Tested before choosing, so a drop exactly on the deadline no longer counts.
    if (now >= m_Deadline || now >= kMaxRunSeconds) {
      result.End = Ending::Clock;
      result.Seconds = std::min(m_Deadline, kMaxRunSeconds);
      break;
    }
    std::optional<Move> move = Choose(now);
    if (!move) {
      std::vector<MapGrid> resting;
      // Stays infinite when no slot is counting down.
      double soonest = std::numeric_limits<double>::infinity();
      for (const auto& slot : m_Tray) {
        if (slot.ReadyAt <= now)
          resting.push_back(slot.Piece);
        else
          soonest = std::min(soonest, slot.ReadyAt);
      }
      const bool counting = std::isfinite(soonest);
      // A dead end that new pieces could still resolve does not end the run.
      if (MoveRules::IsDeadEnd({m_Board, resting, m_RewardPieces, counting, m_Last}) &&
          !CanBuyNewPieces(now)) {
        // The game sees the dead end as soon as it arises and stops the clock there.
        result.End = Ending::NoMoves;
        result.Seconds = changedAt;
        break;
      }
      // The policy and the rules disagree. Without the throw, the infinite time would pass the
      // next test and be recorded as an ending on the clock.
      if (!counting) throw std::logic_error("the simulated player found no move where the rules see one");
      if (soonest >= m_Deadline) {
        result.End = Ending::Clock;
        result.Seconds = m_Deadline;
        break;
      }
      next = changedAt = soonest;  // moves as soon as the slot is ready
      continue;
    }
    Apply(*move, now);
    next = now + pace;
    // A drop at 6.0 changes the board at 6.3, after the snap; bought pieces change the tray at
    // once.
    changedAt = now + (move->What == Move::NewPieces ? 0 : kSnapSeconds);
    if (move->What == Move::NewPieces || !Full(m_Board)) continue;
    const double done = now + kSnapSeconds;
    // A board completes at the end of the snap: with the deadline at 90, a filling drop at 89.8
    // would finish at 90.1 and is lost.
    if (done >= m_Deadline) {
      result.End = Ending::Clock;
      result.Seconds = m_Deadline;
      break;
    }
    // Must come before the increment: the reward belongs to the board just filled, and NextBoard
    // would return the following one afterwards.
    m_Deadline += NextBoard(m_Tables.Maps, m_Completed).RewardTime;
    ++m_Completed;
    if (!result.FirstBoardSeconds) result.FirstBoardSeconds = done;
    const int k = sundry.EachMapJigsawUnitReward();
    // 0 turns these rewards off; 3 gives a piece after boards 3, 6, 9 and so on.
    if (k != 0 && m_Completed % k == 0) ++m_RewardPieces;
    m_Board = NewBoard(NextBoard(m_Tables.Maps, m_Completed));
    // The piece lay on the old board and must not be moved on the new one.
    m_Last.reset();
    // The later of pace and new board wins. After a drop at 6.0 the board is there at 6.95: a pace
    // of 1.5 keeps 7.5, while a pace of 0.5 waits until 6.95.
    next = std::max(next, done + kNextBoardSeconds);
    changedAt = done;
  }
  result.Boards = m_Completed;
  result.NewPiecesUsed = m_NewPiecesUsed;
  return result;
}

// Nearest rank on sorted input: the 10th percentile of 5 values has rank 0.5, rounded up to 1,
// which is the first value. The clamp keeps the rank within the list.
int Percentile(const std::vector<int>& sorted, double p) {
  if (sorted.empty()) return 0;
  size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

RunResult PlayRun(const Tables& tables, const Player& player) {
  if (tables.Maps.DataList().empty()) throw std::invalid_argument("the map table is empty");
  return Run(tables, player).Play();
}

std::vector<RunResult> PlayRuns(const Tables& tables, const Player& player, int runs, int32_t seed) {
  // Counts on through all runs, so each run starts from the seed where the previous one stopped.
  int32_t nextSeed = seed;
  UT_CommonTool::ScopedSeedSource seeds([&] { return nextSeed++; });
  std::vector<RunResult> results;
  // A negative count would turn into a huge size here; it yields an empty result instead.
  results.reserve(static_cast<size_t>(std::max(0, runs)));
  for (int i = 0; i < runs; ++i) results.push_back(PlayRun(tables, player));
  return results;
}

Summary Summarize(const Player& player, const std::vector<RunResult>& results) {
  Summary s;
  s.Player = player.Kind;
  s.Pace = player.Pace;
  s.Runs = static_cast<int>(results.size());
  // Without results the shares and medians stay 0, and no division by zero takes place.
  if (results.empty()) return s;
  std::vector<int> boards;
  std::vector<double> seconds, firsts;
  int clock = 0, within15 = 0;
  long newPieces = 0;
  for (const auto& r : results) {
    boards.push_back(r.Boards);
    seconds.push_back(r.Seconds);
    clock += r.End == Ending::Clock;
    newPieces += r.NewPiecesUsed;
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
  // A share of all runs, including those that completed no board.
  s.FirstBoardWithin15s = within15 / n;
  // The rank is taken over all runs, not just those with a first board: 20 runs give rank 19, so
  // with only 18 completions the figure stays empty.
  const size_t rank95 = static_cast<size_t>(std::ceil(0.95 * n));
  if (firsts.size() >= rank95) s.FirstBoardSecondsP95 = firsts[rank95 - 1];
  s.RunSecondsMedian = seconds[static_cast<size_t>(std::ceil(0.5 * n)) - 1];
  s.NewPiecesPerRun = static_cast<double>(newPieces) / n;
  return s;
}

}  // namespace TimedSimulation
