#pragma once
// Which board cells a piece would cover with the top-left cell of its box at startIndex.
#include <cstdint>
#include <vector>

#include "game/model/MapGrid.h"

namespace LightingRules {

// Fills `lit` with the linear indices of the cells the filled shape cells land on, in the
// shape's row-major order, and returns true. Returns false with `lit` empty when the box
// sticks out of the board, or a filled cell lands on an obstacle or on a piece other than
// `id` (cells of the same piece count as free, so a placed piece can be moved over itself).
bool Compute(const MapGrid& board, int startIndex, const MapGrid& shape, int32_t id,
             std::vector<int32_t>& lit);

}  // namespace LightingRules
