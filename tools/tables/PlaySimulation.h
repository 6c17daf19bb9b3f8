#pragma once
// A simple player for judging a set of tables: it plays runs on the real board and piece
// generators, ignoring the clock, and counts how many boards it completes before no tray
// piece and no reward piece fits any more. Designers read the figures to tune piece sizes
// and reward pieces so that runs end on time rather than on a blocked tray.
#include <cstdint>
#include <vector>

#include "tables/cfg/Tpl/JigsawUnit.h"
#include "tables/cfg/Tpl/Map.h"
#include "tables/cfg/Tpl/Sundry.h"

namespace PlaySimulation {

struct Result {
  std::vector<int> BoardsPerRun;  // sorted ascending
  int Median() const { return BoardsPerRun.empty() ? 0 : BoardsPerRun[BoardsPerRun.size() / 2]; }
  int Percentile(int p) const {
    return BoardsPerRun.empty() ? 0 : BoardsPerRun[BoardsPerRun.size() * static_cast<size_t>(p) / 100];
  }
};

// Plays `runs` runs of at most `maxBoards` boards each. Draws come from a fixed seed
// sequence starting at `seed`, so the figures repeat.
Result Run(const cfg::Tpl::Map& maps, const cfg::Tpl::JigsawUnit& pieces, const cfg::Tpl::Sundry& sundry,
           int runs, int maxBoards = 60, int32_t seed = 1);

}  // namespace PlaySimulation
