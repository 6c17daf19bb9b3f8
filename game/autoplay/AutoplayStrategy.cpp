#include "game/autoplay/AutoplayStrategy.h"

namespace {
int Width(const AutoplayGrid& g) { return g.empty() ? 0 : static_cast<int>(g[0].size()); }
int Height(const AutoplayGrid& g) { return static_cast<int>(g.size()); }
bool Blocked(const AutoplayGrid& b, int r, int c) {
  return r < 0 || c < 0 || r >= Height(b) || c >= Width(b) || b[r][c] != 0;
}
}  // namespace

int AutoplayStrategy::SmallRegionPenalty(const AutoplayGrid& board) {
  const int H = Height(board), W = Width(board);
  std::vector<char> seen(static_cast<size_t>(H * W), 0);
  int penalty = 0;
  std::vector<int> stack;
  for (int start = 0; start < H * W; ++start) {
    if (seen[start] || board[start / W][start % W] != 0) continue;
    int size = 0;
    stack.assign(1, start);
    seen[start] = 1;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      ++size;
      const int r = i / W, c = i % W;
      const int nr[4] = {r - 1, r + 1, r, r}, nc[4] = {c, c, c - 1, c + 1};
      for (int k = 0; k < 4; ++k) {
        if (Blocked(board, nr[k], nc[k])) continue;
        const int j = nr[k] * W + nc[k];
        if (!seen[j]) {
          seen[j] = 1;
          stack.push_back(j);
        }
      }
    }
    if (size == 1) penalty += 25;
    if (size == 2) penalty += 10;
  }
  return penalty;
}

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
  // Small walled-in regions can only take small pieces: a lone cell needs a one-cell
  // piece, a pair a two-cell one.
  const int penalty = SmallRegionPenalty(after) - SmallRegionPenalty(board);
  return cells * 10 + contacts * 3 - penalty;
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

std::optional<int> AutoplayStrategy::Unblock(const AutoplayGrid& board, int id, const AutoplayGrid& shape, int currentStart,
                                             const std::vector<AutoplayGrid>& offered) {
  AutoplayGrid without = board;
  for (auto& row : without)
    for (int& v : row)
      if (v == id) v = 0;
  const int W = Width(board), total = Height(board) * W;
  std::optional<int> best;
  int bestScore = 0;
  for (int start = 0; start < total; ++start) {
    if (start == currentStart || !Fits(without, shape, start)) continue;
    AutoplayGrid moved = without;
    for (int r = 0; r < Height(shape); ++r)
      for (int c = 0; c < Width(shape); ++c)
        if (shape[r][c]) moved[start / W + r][start % W + c] = id;
    auto next = Choose(moved, offered);
    if (next && (!best || next->score > bestScore)) {
      best = start;
      bestScore = next->score;
    }
  }
  return best;
}
