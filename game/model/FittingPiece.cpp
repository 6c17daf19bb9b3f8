#include "game/model/FittingPiece.h"

#include "game/model/MoveRules.h"
#include "game/model/PieceGrowth.h"

namespace FittingPiece {

MapGrid Grow(const MapGrid& board, const std::vector<MapGrid>& otherTray, int cells, UT_Random& random) {
  MapGrid shape = PieceGrowth::Grow(cells, random);
  // A full board is about to be replaced; a tray piece that fits already keeps the player moving.
  bool anyFree = false;
  for (const auto& row : board)
    for (int32_t cell : row) anyFree |= cell == kMapCellEmpty;
  if (!anyFree || MoveRules::Fits(board, shape) || MoveRules::AnyFits(board, otherTray)) return shape;
  for (int n = cells; n >= PieceGrowth::kMinCells; --n)
    for (int attempt = n == cells ? 1 : 0; attempt < kTriesPerSize; ++attempt) {
      shape = PieceGrowth::Grow(n, random);
      if (MoveRules::Fits(board, shape)) return shape;
    }
  return shape;  // one cell, and no free cell took it: cannot happen on a board with one
}

}  // namespace FittingPiece
