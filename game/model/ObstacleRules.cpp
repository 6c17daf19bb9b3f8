#include "game/model/ObstacleRules.h"

#include <algorithm>

#include "game/model/UT_CommonTool.h"

namespace ObstacleRules {
namespace {

// Walks from (r + dr, c + dc) in steps of (dr, dc) while inside; true when a visited cell is 0.
bool RayHasEmpty(const MapGrid& g, int r, int c, int dr, int dc) {
  const int rows = static_cast<int>(g.size());
  const int cols = static_cast<int>(g[0].size());
  for (int y = r + dr, x = c + dc; y >= 0 && y < rows && x >= 0 && x < cols; y += dr, x += dc) {
    if (g[y][x] == 0) return true;
  }
  return false;
}

// The inside 8-neighbours of (r, c) that are obstacles; the first one found in *at.
int ObstacleNeighbours(const MapGrid& g, int r, int c, int* atR, int* atC) {
  const int rows = static_cast<int>(g.size());
  const int cols = static_cast<int>(g[0].size());
  int count = 0;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      if (dr == 0 && dc == 0) continue;
      int y = r + dr, x = c + dc;
      if (y < 0 || y >= rows || x < 0 || x >= cols || g[y][x] != kMapCellObstacle) continue;
      if (count == 0 && atR) {
        *atR = y;
        *atC = x;
      }
      ++count;
    }
  }
  return count;
}

}  // namespace

bool Accepts(const MapGrid& g, int r, int c, int placed) {
  if (placed == 0) return true;
  const int rows = static_cast<int>(g.size());
  const int cols = static_cast<int>(g[0].size());

  // Anti-diagonal, then main diagonal: each must keep an empty cell.
  if (!RayHasEmpty(g, r, c, -1, +1) && !RayHasEmpty(g, r, c, +1, -1)) return false;
  if (!RayHasEmpty(g, r, c, -1, -1) && !RayHasEmpty(g, r, c, +1, +1)) return false;

  if (placed + 1 >= std::min(rows, cols)) {
    int inRow = 0;
    for (int x = 0; x < cols; ++x) inRow += g[r][x] == kMapCellObstacle;
    if (inRow == cols - 1) return false;
    int inCol = 0;
    for (int y = 0; y < rows; ++y) inCol += g[y][c] == kMapCellObstacle;
    if (inCol == rows - 1) return false;
  }

  int u = 0, v = 0;
  int around = ObstacleNeighbours(g, r, c, &u, &v);
  if (around > 1) return false;
  if (around == 1 && ObstacleNeighbours(g, u, v, nullptr, nullptr) > 0) return false;
  return true;
}

PlacementResult Place(int rows, int cols, int obstacles, int maxAttempts) {
  PlacementResult result;
  if (rows < 1 || cols < 1) return result;
  const int rejectionLimit = rows * cols;
  for (int attempt = 1; attempt <= std::max(1, maxAttempts); ++attempt) {
    result.Attempts = attempt;
    result.Grid.assign(rows, std::vector<int32_t>(cols, kMapCellEmpty));
    result.Placed = 0;
    if (obstacles <= 0) {
      result.Complete = true;
      return result;
    }
    int rejections = 0;
    while (rejections <= rejectionLimit) {
      UT_Random random = UT_CommonTool::NewRandom();
      const int r = random.Next(0, rows);
      const int c = random.Next(0, cols);
      if (result.Grid[r][c] != kMapCellEmpty) continue;
      if (!Accepts(result.Grid, r, c, result.Placed)) {
        ++rejections;
        continue;
      }
      result.Grid[r][c] = kMapCellObstacle;
      if (++result.Placed == obstacles) {
        result.Complete = true;
        return result;
      }
      // A full board cannot take another obstacle, and every attempt would end the same way.
      if (result.Placed == rows * cols) return result;
    }
  }
  return result;
}

}  // namespace ObstacleRules
