#pragma once
// A board: rows of cells, 0 empty, -1 obstacle, a positive value the ID of the piece
// covering the cell. A piece shape uses the same layout with 1 for filled and 0 for empty.
#include <cstdint>
#include <vector>

using MapGrid = std::vector<std::vector<int32_t>>;

constexpr int32_t kMapCellEmpty = 0;
constexpr int32_t kMapCellObstacle = -1;
