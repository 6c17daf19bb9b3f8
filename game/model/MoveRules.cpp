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

bool IsDeadEnd(const MapGrid& board, const std::vector<MapGrid>& restingShapes, int rewardPieces,
               bool slotCountingDown) {
  if (slotCountingDown) return false;
  bool anyEmpty = false;
  for (const auto& row : board)
    for (int32_t cell : row) anyEmpty |= cell == kMapCellEmpty;
  if (!anyEmpty) return false;
  if (rewardPieces > 0) return false;  // a one-cell piece fits any empty cell
  return !AnyFits(board, restingShapes);
}

}  // namespace MoveRules
