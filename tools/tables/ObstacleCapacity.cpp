#include "tools/tables/ObstacleCapacity.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Which final boards can placement reach? Each test only ever looks at the board as it
// stands, and cells only fill up, so the order of placement does not matter except for the
// first obstacle, which is not tested. That leaves these conditions on the final board:
//  - every 8-connected group of obstacles has at most two cells;
//  - no row, column or diagonal of two or more cells is all obstacles (longer lines would
//    already be groups of three, so this forbids only certain pairs: a diagonal pair on a
//    diagonal of length two, a vertical pair when there are two rows, a horizontal pair
//    when there are two columns);
//  - a corner cell lies on a diagonal of length one, which every test but the first
//    rejects: at most one corner holds an obstacle (it goes first);
//  - a board of one row or one column rejects every obstacle after the first.
// The search is a dynamic program over the cells in row-major order. Its state is the
// frontier of the last W + 1 cells (each empty, a lone obstacle or half of a pair) and
// whether a corner is used; the rules are symmetric under transposition, so W is the
// shorter side.

namespace ObstacleCapacity {
namespace {

struct Board {
  int R, C;
  // Length of the diagonal through (r, c) in direction main (r - c constant) or anti.
  int MainDiagonalLength(int r, int c) const {
    int k = r - c;
    int lo = std::max(0, k), hi = std::min(R - 1, C - 1 + k);
    return hi - lo + 1;
  }
  int AntiDiagonalLength(int r, int c) const {
    int k = r + c;
    int lo = std::max(0, k - (C - 1)), hi = std::min(R - 1, k);
    return hi - lo + 1;
  }
  bool IsCorner(int r, int c) const { return (r == 0 || r == R - 1) && (c == 0 || c == C - 1); }
  // A pair of adjacent obstacles that alone fills a line of the board.
  bool ForbiddenPair(int r1, int c1, int r2, int c2) const {
    int dr = r2 - r1, dc = c2 - c1;
    if (dc == 0) return R == 2;
    if (dr == 0) return C == 2;
    return (dr == dc) ? MainDiagonalLength(r1, c1) == 2 : AntiDiagonalLength(r1, c1) == 2;
  }
};

}  // namespace

std::optional<int> MaxObstacles(int rows, int cols) {
  if (rows < 1 || cols < 1) return std::nullopt;
  if (rows == 1 || cols == 1) return 1;
  Board b{std::max(rows, cols), std::min(rows, cols)};
  const int W = b.C;
  if (W > kMaxSearchSide) return std::nullopt;

  // Frontier digit j (base 3) holds cell i - (W + 1) + j: 0 empty, 1 lone, 2 paired.
  const int digits = W + 1;
  std::vector<int> pow3(digits + 1, 1);
  for (int j = 1; j <= digits; ++j) pow3[j] = pow3[j - 1] * 3;
  const int frontierStates = pow3[digits];
  const int states = frontierStates * 2;  // times "a corner is used"

  std::vector<int16_t> best(states, -1), next(states, -1);
  best[0] = 0;
  auto digit = [&](int s, int j) { return (s / pow3[j]) % 3; };

  for (int r = 0; r < b.R; ++r) {
    for (int c = 0; c < W; ++c) {
      std::fill(next.begin(), next.end(), int16_t(-1));
      // Processed neighbours: left, up-left, up, up-right, with their frontier digits.
      struct Nb {
        bool inside;
        int j, r, c;
      } nbs[4] = {{c > 0, W, r, c - 1},
                  {r > 0 && c > 0, 0, r - 1, c - 1},
                  {r > 0, 1, r - 1, c},
                  {r > 0 && c < W - 1, 2, r - 1, c + 1}};
      const bool corner = b.IsCorner(r, c);
      for (int s = 0; s < states; ++s) {
        const int16_t v = best[s];
        if (v < 0) continue;
        const int frontier = s % frontierStates;
        const int cornerUsed = s / frontierStates;
        // Shifting drops digit 0 and appends the new cell as digit W.
        const int shifted = frontier / 3;

        int empty = shifted + 0 * pow3[W] + cornerUsed * frontierStates;
        next[empty] = std::max(next[empty], v);

        if (corner && cornerUsed) continue;
        int count = 0, at = -1;
        for (int k = 0; k < 4; ++k) {
          if (!nbs[k].inside || digit(frontier, nbs[k].j) == 0) continue;
          ++count;
          at = k;
        }
        int placedFrontier;
        if (count == 0) {
          placedFrontier = shifted + 1 * pow3[W];
        } else if (count == 1) {
          const Nb& n = nbs[at];
          if (digit(frontier, n.j) != 1 || b.ForbiddenPair(n.r, n.c, r, c)) continue;
          int f = frontier + pow3[n.j];  // lone -> paired
          placedFrontier = f / 3 + 2 * pow3[W];
          if (n.j == 0) placedFrontier = shifted + 2 * pow3[W];  // the partner leaves the frontier
        } else {
          continue;
        }
        int placed = placedFrontier + (corner ? 1 : cornerUsed) * frontierStates;
        next[placed] = std::max<int16_t>(next[placed], int16_t(v + 1));
      }
      best.swap(next);
    }
  }
  return *std::max_element(best.begin(), best.end());
}

}  // namespace ObstacleCapacity
