#pragma once
// The random layout of a piece of n cells: a tight bounding box with a straight main line,
// an arm to each side reaching the box's edges, then random 4-connected growth.
#include "game/model/MapGrid.h"
#include "game/model/UT_Random.h"

namespace PieceGrowth {

constexpr int kMinCells = 1;
constexpr int kMaxCells = 20;

// Returns the shape (rows of 0/1, all of one length) with exactly n filled cells, every row
// and column of the box used. Throws std::invalid_argument for n outside 1 to 20.
MapGrid Grow(int n, UT_Random& random);

}  // namespace PieceGrowth
