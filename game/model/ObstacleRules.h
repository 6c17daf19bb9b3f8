#pragma once
// The spacing rules for the obstacles of a board, and the random placement that follows
// them. Pure functions over a grid, so the board model, the table check and the
// benchmarks share one implementation.
#include <cstdint>

#include "game/model/MapGrid.h"

namespace ObstacleRules {

// Whether a further obstacle may go on the empty cell (r, c), given `placed` obstacles
// already on the board. The first obstacle (placed == 0) is always accepted.
bool Accepts(const MapGrid& grid, int r, int c, int placed);

struct PlacementResult {
  MapGrid Grid;      // the board; holds the obstacles of the last attempt when not Complete
  int Placed = 0;    // obstacles on Grid
  int Attempts = 0;  // boards started (1 when the first one succeeded)
  bool Complete = false;
};

// Regenerations of one board before giving up on an obstacle count the rules cannot
// satisfy (or can satisfy only by rare luck).
constexpr int kMaxAttempts = 200;

// Places `obstacles` obstacles on a `rows` x `cols` board: random cells, each tested by
// Accepts; a board that gathers more than rows x cols rejections is discarded and started
// again, up to maxAttempts boards. Every draw takes a fresh generator (UT_CommonTool).
PlacementResult Place(int rows, int cols, int obstacles, int maxAttempts = kMaxAttempts);

}  // namespace ObstacleRules
