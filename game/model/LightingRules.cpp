/*
 * Tests one placement of a shape on the board, working with linear indices (row * width + column).
 */
#include "game/model/LightingRules.h"

namespace LightingRules {

bool Compute(const MapGrid& board, int startIndex, const MapGrid& shape, int32_t id,
             std::vector<int32_t>& lit) {
  lit.clear();
  if (board.empty() || board[0].empty() || shape.empty() || startIndex < 0) return false;
  const int W = static_cast<int>(board[0].size());
  const int h = static_cast<int>(shape.size());
  const int w = static_cast<int>(shape[0].size());
  const int sr = startIndex / W;
  const int sc = startIndex % W;
  // Without the width test a shape would wrap into the next row: on a 5-wide board, start 8 is row
  // 1, column 3, so a 3-wide shape is refused.
  if (h + sr > static_cast<int>(board.size()) || w + sc > W) return false;
  for (int y = 0; y < h; ++y) {
    const auto& row = shape[y];
    for (int x = 0; x < w; ++x) {
      if (x >= static_cast<int>(row.size()) || row[x] == 0) continue;
      const int idx = startIndex + W * y + x;
      const int32_t cell = board[idx / W][idx % W];
      if (cell != 0 && cell != id) {
        lit.clear();
        return false;
      }
      lit.push_back(idx);
    }
  }
  return true;
}

}  // namespace LightingRules
