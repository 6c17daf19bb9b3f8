#include "game/autoplay/AutoplayStrategy.h"

namespace {
int Width(const AutoplayGrid& g) { return g.empty() ? 0 : static_cast<int>(g[0].size()); }
int Height(const AutoplayGrid& g) { return static_cast<int>(g.size()); }
bool Blocked(const AutoplayGrid& b, int r, int c) {
  return r < 0 || c < 0 || r >= Height(b) || c >= Width(b) || b[r][c] != 0;
}
}  // namespace

bool AutoplayStrategy::Fits(const AutoplayGrid& board, const AutoplayGrid& shape, int startIndex) {
  const int W = Width(board);
  if (W == 0 || shape.empty() || startIndex < 0) return false;
  const int sr = startIndex / W, sc = startIndex % W;
  const int h = Height(shape), w = Width(shape);
  if (sr + h > Height(board) || sc + w > W) return false;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      if (shape[r][c] != 0 && board[sr + r][sc + c] != 0) return false;
  return true;
}

int AutoplayStrategy::Score(const AutoplayGrid& board, const AutoplayGrid& shape, int startIndex) {
  const int W = Width(board);
  const int sr = startIndex / W, sc = startIndex % W;
  AutoplayGrid after = board;
  int cells = 0;
  for (int r = 0; r < Height(shape); ++r)
    for (int c = 0; c < Width(shape); ++c)
      if (shape[r][c] != 0) {
        after[sr + r][sc + c] = 1;
        ++cells;
      }
  int contacts = 0;
  for (int r = 0; r < Height(shape); ++r)
    for (int c = 0; c < Width(shape); ++c) {
      if (shape[r][c] == 0) continue;
      const int br = sr + r, bc = sc + c;
      const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
      for (int k = 0; k < 4; ++k) {
        const int nr = br + dr[k], nc = bc + dc[k];
        const bool ownCell = nr >= sr && nr < sr + Height(shape) && nc >= sc && nc < sc + Width(shape) &&
                             shape[nr - sr][nc - sc] != 0;
        if (!ownCell && Blocked(board, nr, nc)) ++contacts;
      }
    }
  // Empty cells that the move walls in on every side can only take a one-cell piece.
  int holes = 0;
  for (int r = 0; r < Height(after); ++r)
    for (int c = 0; c < W; ++c)
      if (after[r][c] == 0 && Blocked(after, r - 1, c) && Blocked(after, r + 1, c) && Blocked(after, r, c - 1) &&
          Blocked(after, r, c + 1))
        ++holes;
  int holesBefore = 0;
  for (int r = 0; r < Height(board); ++r)
    for (int c = 0; c < W; ++c)
      if (board[r][c] == 0 && Blocked(board, r - 1, c) && Blocked(board, r + 1, c) && Blocked(board, r, c - 1) &&
          Blocked(board, r, c + 1))
        ++holesBefore;
  return cells * 10 + contacts * 3 - (holes - holesBefore) * 25;
}

std::optional<AutoplayMove> AutoplayStrategy::Choose(const AutoplayGrid& board, const std::vector<AutoplayGrid>& shapes) {
  std::optional<AutoplayMove> best;
  const int total = Height(board) * Width(board);
  for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
    for (int start = 0; start < total; ++start) {
      if (!Fits(board, shapes[i], start)) continue;
      const int s = Score(board, shapes[i], start);
      if (!best || s > best->score) best = AutoplayMove{i, start, s};
    }
  }
  return best;
}
