/*
 * Decides whether a run is stuck by trying placements exhaustively, with LightingRules::Compute as
 * the one test of a placement. Fits tries each start cell for a shape; MoveStarts and WithPieceAt
 * do the same for moving the last-placed piece, and IsDeadEnd combines them, working on copies so
 * that the caller's board stays unchanged.
 */
#include "game/model/MoveRules.h"

#include <climits>

#include "game/model/LightingRules.h"

namespace MoveRules {

bool Fits(const MapGrid& board, const MapGrid& shape) {
  if (board.empty() || board[0].empty()) return false;
  const int cells = static_cast<int>(board.size() * board[0].size());
  std::vector<int32_t> lit;
  // An id no cell holds: every covered cell counts as taken.
  for (int start = 0; start < cells; ++start)
    if (LightingRules::Compute(board, start, shape, INT32_MIN, lit)) return true;
  return false;
}

bool AnyFits(const MapGrid& board, const std::vector<MapGrid>& shapes) {
  for (const auto& shape : shapes)
    if (Fits(board, shape)) return true;
  return false;
}

std::vector<int> MoveStarts(const MapGrid& board, const MovablePiece& piece) {
  std::vector<int> starts;
  if (board.empty() || board[0].empty() || piece.Id <= 0) return starts;
  const int W = static_cast<int>(board[0].size());
  const int cells = static_cast<int>(board.size()) * W;
  std::vector<int32_t> here;
  for (int i = 0; i < cells; ++i)
    if (board[i / W][i % W] == piece.Id) here.push_back(i);
  if (here.empty()) return starts;
  std::vector<int32_t> lit;
  // Comparing the lists directly works because both are in ascending index order; an equal list
  // means the piece would not move at all.
  for (int start = 0; start < cells; ++start)
    if (LightingRules::Compute(board, start, piece.Shape, piece.Id, lit) && lit != here)
      starts.push_back(start);
  return starts;
}

MapGrid WithPieceAt(const MapGrid& board, const MovablePiece& piece, int start) {
  MapGrid moved = board;
  for (auto& row : moved)
    for (auto& cell : row)
      if (cell == piece.Id) cell = kMapCellEmpty;
  std::vector<int32_t> lit;
  // A start the piece cannot take gives back the board unchanged, with the piece still in its old
  // place.
  if (!LightingRules::Compute(moved, start, piece.Shape, piece.Id, lit)) return board;
  const int W = static_cast<int>(board[0].size());
  for (int32_t idx : lit) moved[idx / W][idx % W] = piece.Id;
  return moved;
}

// The cheap tests come first; the search over moves of the last-placed piece runs only when no
// resting shape fits the board as it is. That search looks one move ahead: each spot for that
// piece, then each resting shape.
bool IsDeadEnd(const Position& p) {
  if (p.SlotCountingDown) return false;
  bool anyEmpty = false;
  for (const auto& row : p.Board)
    for (int32_t cell : row) anyEmpty |= cell == kMapCellEmpty;
  if (!anyEmpty) return false;
  if (p.RewardPieces > 0) return false;  // a one-cell piece fits any empty cell
  if (AnyFits(p.Board, p.RestingShapes)) return false;
  if (!p.LastPlaced) return true;
  for (int start : MoveStarts(p.Board, *p.LastPlaced))
    if (AnyFits(WithPieceAt(p.Board, *p.LastPlaced, start), p.RestingShapes)) return false;
  return true;
}

}  // namespace MoveRules
