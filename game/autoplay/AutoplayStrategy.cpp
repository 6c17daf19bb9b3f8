/*
 * Picks placements by brute force: each shape is tried at each start cell, tested by Fits and
 * valued by Score. Choose adds part of the value of the best following move, Unblock reruns Choose
 * with one placed piece moved elsewhere, and Finish searches depth-first for a complete cover
 * instead of comparing scores. Score and Place index the board without bounds checks, so a start
 * has to pass Fits before it reaches them. Boards come in by const reference and are changed only
 * as copies, so no state survives a call.
 */
#include "game/autoplay/AutoplayStrategy.h"

namespace {
int Width(const AutoplayGrid& g) { return g.empty() ? 0 : static_cast<int>(g[0].size()); }
int Height(const AutoplayGrid& g) { return static_cast<int>(g.size()); }
// Cells outside the board count as blocked, so the board's edge acts like a covered cell for
// regions and contacts alike. The range tests come first because b[r][c] is valid only after them.
bool Blocked(const AutoplayGrid& b, int r, int c) {
  return r < 0 || c < 0 || r >= Height(b) || c >= Width(b) || b[r][c] != 0;
}
}  // namespace

// Flood-fills each empty region with an explicit stack and charges by its size. Diagonal
// neighbours do not join regions.
int AutoplayStrategy::SmallRegionPenalty(const AutoplayGrid& board) {
  const int H = Height(board), W = Width(board);
  std::vector<char> seen(static_cast<size_t>(H * W), 0);
  int penalty = 0;
  std::vector<int> stack;
  for (int start = 0; start < H * W; ++start) {
    if (seen[start] || board[start / W][start % W] != 0) continue;
    int size = 0;
    stack.assign(1, start);
    // Cells are marked when pushed, not when popped, so a cell reached from two neighbours is
    // counted once.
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
    // One lone cell and one separate pair cost 40 + 10 = 50; regions of three or more cells cost
    // nothing.
    if (size == 1) penalty += 40;
    if (size == 2) penalty += 10;
  }
  return penalty;
}

bool AutoplayStrategy::Fits(const AutoplayGrid& board, const AutoplayGrid& shape, int startIndex) {
  const int W = Width(board);
  // The zero-width test also guards the division by W below.
  if (W == 0 || shape.empty() || startIndex < 0) return false;
  const int sr = startIndex / W, sc = startIndex % W;
  const int h = Height(shape), w = Width(shape);
  // Keeps a shape from wrapping into the next row: on a 5-wide board start 4 is column 4, so a
  // two-wide shape gives 4 + 2 > 5 and is refused.
  if (sr + h > Height(board) || sc + w > W) return false;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      if (shape[r][c] != 0 && board[sr + r][sc + c] != 0) return false;
  return true;
}

// Expects a start that Fits accepted. A flat two-cell piece in the top left corner of an empty 5x5
// board scores 2 * 10 for its cells and 3 * 3 for two top sides and one left side on the edge, 29
// in all.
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
  // Contacts are counted per cell side, so a long flush edge earns more than a single touch.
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
  // Only the change in penalty counts, so closing a hole is rewarded: a one-cell piece in a lone
  // inner hole scores 10 + 12 + 40 = 62.
  return cells * 10 + contacts * 3 - penalty;
}

namespace {
AutoplayGrid Place(const AutoplayGrid& board, const AutoplayGrid& shape, int startIndex, int value) {
  AutoplayGrid after = board;
  const int W = Width(board), sr = startIndex / W, sc = startIndex % W;
  for (int r = 0; r < Height(shape); ++r)
    for (int c = 0; c < Width(shape); ++c)
      if (shape[r][c] != 0) after[sr + r][sc + c] = value;
  return after;
}

bool Full(const AutoplayGrid& board) {
  for (auto& row : board)
    for (int v : row)
      if (v == 0) return false;
  return true;
}

// The best single placement of any shape except `skip`.
std::optional<AutoplayMove> Best(const AutoplayGrid& board, const std::vector<AutoplayGrid>& shapes,
                                 int skip) {
  std::optional<AutoplayMove> best;
  const int total = Height(board) * Width(board);
  for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
    // The skip goes by index, so an identical shape in another slot is still considered.
    if (i == skip) continue;
    for (int start = 0; start < total; ++start) {
      if (!AutoplayStrategy::Fits(board, shapes[i], start)) continue;
      const int s = AutoplayStrategy::Score(board, shapes[i], start);
      // The strict comparison keeps the earliest of equal placements: lowest shape index, then
      // lowest start.
      if (!best || s > best->score) best = AutoplayMove{i, start, s};
    }
  }
  return best;
}
}  // namespace

std::optional<AutoplayMove> AutoplayStrategy::Choose(const AutoplayGrid& board,
                                                     const std::vector<AutoplayGrid>& shapes) {
  // One move of look-ahead: a placement after which another offered piece still fits (or
  // that completes the board) beats one that leaves the tray stuck.
  std::optional<AutoplayMove> best;
  // Read only once `best` is set, so a first placement with a negative total is still accepted.
  int bestTotal = 0;
  const int total = Height(board) * Width(board);
  for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
    for (int start = 0; start < total; ++start) {
      if (!Fits(board, shapes[i], start)) continue;
      const int s = Score(board, shapes[i], start);
      const AutoplayGrid after = Place(board, shapes[i], start, 1);
      int follow = 0;
      if (Full(after)) {
        follow = 200;
      } else if (auto next = Best(after, shapes, i)) {
        // The following move counts half. A placement worth 40 with a follow-up of 30 totals 55
        // and beats one worth 50 that leaves the others stuck, 50 - 60 = -10.
        follow = next->score / 2;
      } else {
        // With a single shape on offer there is no other piece to strand, so nothing is deducted.
        follow = shapes.size() > 1 ? -60 : 0;
      }
      if (!best || s + follow > bestTotal) {
        // The stored score leaves out the look-ahead; Unblock compares this plain value.
        best = AutoplayMove{i, start, s};
        bestTotal = s + follow;
      }
    }
  }
  return best;
}

// Lifts the piece by clearing the cells that hold its id, then tries it at each other start and
// asks Choose what the offered shapes could do. The new place may overlap the old one, as those
// cells are already empty.
std::optional<int> AutoplayStrategy::Unblock(const AutoplayGrid& board, int id, const AutoplayGrid& shape,
                                             int currentStart, const std::vector<AutoplayGrid>& offered) {
  AutoplayGrid without = board;
  for (auto& row : without)
    for (int& v : row)
      if (v == id) v = 0;
  const int W = Width(board), total = Height(board) * W;
  std::optional<int> best;
  int bestScore = 0;
  for (int start = 0; start < total; ++start) {
    // Putting the piece back where it was would give the same board, so that start is skipped.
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

namespace {
// Backtracking search. `used` is restored on success and on failure, and only the outermost call
// receives `first`, so the reported move is the one to play now.
bool Covers(const AutoplayGrid& board, const std::vector<AutoplayGrid>& shapes, std::vector<char>& used,
            int freeCells, AutoplayMove* first) {
  if (freeCells == 0) return true;
  // The first free cell in row-major order must be covered by some piece's first filled
  // cell of its top row... any piece: try every piece at every start that covers it.
  const int H = Height(board), W = Width(board);
  // Every cell before the target is taken, so a piece covering it must do so with its own first
  // filled cell. That leaves just one start to try per shape.
  int target = -1;
  for (int i = 0; i < H * W && target < 0; ++i)
    if (board[i / W][i % W] == 0) target = i;
  for (int k = 0; k < static_cast<int>(shapes.size()); ++k) {
    if (used[k]) continue;
    const auto& shape = shapes[k];
    int cells = 0;
    for (auto& row : shape)
      for (int v : row) cells += v != 0;
    if (cells > freeCells) continue;
    // The shape's first filled cell (row-major) lands on the target cell.
    int fr = -1, fc = -1;
    for (int r = 0; r < Height(shape) && fr < 0; ++r)
      for (int c = 0; c < Width(shape); ++c)
        if (shape[r][c]) {
          fr = r;
          fc = c;
          break;
        }
    // With target 7 on a 5-wide board (row 1, column 2) and a first filled cell at row 0, column
    // 1, the box starts at row 1, column 1, which is start 6.
    const int sr = target / W - fr, sc = target % W - fc;
    if (sr < 0 || sc < 0) continue;
    const int start = sr * W + sc;
    if (sc + Width(shape) > W || !AutoplayStrategy::Fits(board, shape, start)) continue;
    used[k] = 1;
    if (Covers(Place(board, shape, start, 1), shapes, used, freeCells - cells, nullptr)) {
      used[k] = 0;
      // The score is a constant because the search stops at the first complete cover and compares
      // none.
      if (first) *first = AutoplayMove{k, start, 1000};
      return true;
    }
    used[k] = 0;
  }
  return false;
}
}  // namespace

std::optional<AutoplayMove> AutoplayStrategy::Finish(const AutoplayGrid& board,
                                                     const std::vector<AutoplayGrid>& shapes, int maxEmpty) {
  int freeCells = 0;
  for (auto& row : board)
    for (int v : row) freeCells += v == 0;
  // A full board has no move to return, and the limit keeps the exponential search short.
  if (freeCells == 0 || freeCells > maxEmpty) return std::nullopt;
  std::vector<char> used(shapes.size(), 0);
  AutoplayMove first;
  if (Covers(board, shapes, used, freeCells, &first)) return first;
  return std::nullopt;
}
