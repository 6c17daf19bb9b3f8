#pragma once
// The most obstacles the spacing rules admit on a board of a given size, found by an exact
// search over placements. Used by the table check to refuse obstacle counts that board
// generation could never reach.
#include <optional>

namespace ObstacleCapacity {

// Boards whose shorter side exceeds this are not searched (the state space grows as 3^side).
constexpr int kMaxSearchSide = 12;

// The maximum obstacle count for a rows x cols board, or nothing when the board is empty
// or its shorter side exceeds kMaxSearchSide.
std::optional<int> MaxObstacles(int rows, int cols);

}  // namespace ObstacleCapacity
