#pragma once
// A designer's simulation of timed runs: a simulated player makes one move every `pace`
// seconds against the run's real clock and rules, on the game's own board and piece
// generators. What it models, as the game plays:
//   - the countdown (it starts when the first piece is picked up; the first drop lands one
//     pace later; a run of N seconds ends N seconds after that start; each completed board
//     adds its reward seconds) and the 0.3 s snap before a drop counts;
//   - the tray: every slot holds one piece; a used slot gets its new piece at once but
//     counts down JigsawUnitRefreshTime seconds before that piece can be picked up; a new
//     piece is drawn so that the tray keeps a piece that fits (FittingPiece);
//   - the piece size chosen from the piece table by boards completed when it is made;
//   - reward pieces: InitOneJigsawUnit at the start, one every EachMapJigsawUnitReward
//     boards, one cell each;
//   - the last-placed piece stays movable until the next piece is placed;
//   - the way out of a stuck board: "New pieces" replaces the whole tray for
//     kNewPiecesSeconds of the clock, while the clock has more than that left;
//   - boards chosen from the map table by boards completed, obstacles placed by the rules;
//   - dead ends (MoveRules) with no way out left.
// Two players:
//   - Solver: greedy, the autoplay's placement score (big pieces, placements that hug edges
//     and covered cells, no walled-in single cells or pairs) without its look-ahead, and its
//     finishing search (a sequence of offered pieces, reward pieces included, that covers
//     the board) once at most 10 cells are free. It uses a reward piece only when it
//     finishes the board or when no tray piece fits and no slot is counting down; it waits
//     for a slot counting down; when stuck it moves the last piece where that helps, and
//     only then asks for new pieces.
//   - Careless: each move takes any tray piece that fits and any legal spot for it,
//     uniformly at random; a reward piece on a random free cell when no tray piece fits;
//     when stuck it moves the last piece to a random spot that lets a piece fit, and else
//     asks for new pieces as soon as nothing is counting down.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tables/cfg/Tpl/JigsawUnit.h"
#include "tables/cfg/Tpl/Map.h"
#include "tables/cfg/Tpl/Sundry.h"

namespace TimedSimulation {

enum class Ending { Clock, NoMoves };
enum class Policy { Solver, Careless };

// "solver" or "careless"; none for another name.
std::optional<Policy> PolicyNamed(const std::string& name);
const char* NameOf(Policy policy);

// Which ways out of a stuck board the simulated game has; the game ships with both. The
// others exist to measure what each is worth.
struct WayOut {
  bool FittingPieces = true;
  bool NewPieces = true;
};

struct RunResult {
  int Boards = 0;
  Ending End = Ending::Clock;
  double Seconds = 0;                       // from the start to the end of the run
  std::optional<double> FirstBoardSeconds;  // when the first board was completed
  int NewPiecesUsed = 0;
};

struct Summary {
  Policy Player = Policy::Solver;
  double Pace = 0;
  int Runs = 0;
  double EndedOnClock = 0;  // share 0-1
  double EndedNoMoves = 0;
  int BoardsMedian = 0;
  int BoardsP10 = 0;
  int BoardsP90 = 0;
  // Seconds within which 95 % of runs completed their first board; none when more than
  // 5 % never completed one.
  std::optional<double> FirstBoardSecondsP95;
  double FirstBoardWithin15s = 0;  // share of runs that completed board 1 within 15 s
  double RunSecondsMedian = 0;
  double NewPiecesPerRun = 0;  // mean
};

struct Tables {
  const cfg::Tpl::Map& Maps;
  const cfg::Tpl::JigsawUnit& Pieces;
  const cfg::Tpl::Sundry& Sundry;
};

// Seconds a new board takes to appear after a completion (the celebration).
constexpr double kNextBoardSeconds = 0.65;
constexpr double kSnapSeconds = 0.3;
// A run is cut off here even if it never ends (a table of huge rewards).
constexpr double kMaxRunSeconds = 3600;

struct Player {
  Policy Kind = Policy::Solver;
  double Pace = 1.5;
  WayOut Ways;
};

// One run; draws come from the game's seed source (UT_CommonTool).
RunResult PlayRun(const Tables& tables, const Player& player);

// `runs` runs; draws from a fixed seed sequence starting at `seed`, so the figures repeat.
// Throws std::invalid_argument for an empty map table.
std::vector<RunResult> PlayRuns(const Tables& tables, const Player& player, int runs, int32_t seed);
Summary Summarize(const Player& player, const std::vector<RunResult>& results);

}  // namespace TimedSimulation
