/*
 * Builds a connected random shape in three stages: draw the box, lay a main line with arms that
 * touch all its edges, then add random neighbouring cells until n are filled. The sizes drawn for
 * the box keep the later stages within n cells.
 */
#include "game/model/PieceGrowth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace PieceGrowth {
namespace {

// Single-precision quotient rounded up, as the box rule is written.
int CeilDiv(int a, int b) {
  return static_cast<int>(std::ceil(static_cast<float>(a) / static_cast<float>(b)));
}

}  // namespace

MapGrid Grow(int n, UT_Random& random) {
  if (n < kMinCells || n > kMaxCells) {
    throw std::invalid_argument("piece cell count " + std::to_string(n) + " is outside " +
                                std::to_string(kMinCells) + " to " + std::to_string(kMaxCells));
  }
  const int m = std::min(n, 4);
  // For n = 10, R is 3 or 4; with R = 3, C is 4 to 7, so line and arms take at most 9 cells. The
  // bounds can be equal (1 and 1 for the columns when n = 1), which relies on Next then returning
  // the lower one.
  const int R = random.Next(CeilDiv(n, m), m + 1);
  const int C = random.Next(CeilDiv(n, R), n - R + 1);

  // At most 5 x 16 cells for n <= 20.
  int8_t cells[5 * 16] = {};
  auto set = [&](int row, int col) { cells[row * C + col] = 1; };
  int filled = 0;

  if (C < R) {
    const int s = random.Next(0, C);
    for (int y = 0; y < R; ++y) set(y, s);
    filled = R;
    if (n - filled > 0) {
      const int a = random.Next(0, R);
      for (int x = 0; x < s; ++x) set(a, x);
      const int b = random.Next(0, R);
      if (s + 1 < C)
        for (int x = s + 1; x < C; ++x) set(b, x);
    }
  } else {
    const int s = random.Next(0, R);
    for (int x = 0; x < C; ++x) set(s, x);
    filled = C;
    if (n - filled > 0) {
      const int a = random.Next(0, C);
      for (int y = 0; y < s; ++y) set(y, a);
      const int b = random.Next(0, C);
      for (int y = s + 1; y < R; ++y) set(y, b);
    }
  }
  // Recounted because filled held only the main line, not the arms.
  filled = 0;
  for (int i = 0; i < R * C; ++i) filled += cells[i];

  const int total = R * C;
  while (filled < n) {
    const int d = random.Next(0, total);
    if (cells[d]) continue;
    const int col = d % C;
    // The column tests keep row ends apart: with C = 4, cells 3 and 4 are adjacent in the array
    // but not in the box.
    const bool touches = (col != 0 && cells[d - 1]) || (col != C - 1 && cells[d + 1]) ||
                         (d - C >= 0 && cells[d - C]) || (d + C < total && cells[d + C]);
    if (touches) {
      cells[d] = 1;
      ++filled;
    }
  }

  MapGrid shape(R, std::vector<int32_t>(C, 0));
  for (int i = 0; i < total; ++i) shape[i / C][i % C] = cells[i];
  return shape;
}

}  // namespace PieceGrowth
