#pragma once
// Whether the player can still move: the dead-end rule of a run, the one rule the game and
// the designers' simulation share. A run is stuck only when no piece resting in the tray or
// the reward holder fits anywhere on the board, not even after the last-placed piece (which
// stays draggable) has been moved to any spot it may take, and no tray slot is counting down
// to a new piece. A full board is never stuck (its completion is pending).
#include <cstdint>
#include <optional>
#include <vector>

#include "game/model/MapGrid.h"

namespace MoveRules {

// Whether the shape fits with its box's top-left cell on some board cell.
bool Fits(const MapGrid& board, const MapGrid& shape);
bool AnyFits(const MapGrid& board, const std::vector<MapGrid>& shapes);

// The piece on the board that may still be picked up again: its id in the board's cells and
// its shape.
struct MovablePiece {
  int32_t Id = 0;
  MapGrid Shape;
};

struct Position {
  const MapGrid& Board;
  // The tray pieces the player may pick up now.
  const std::vector<MapGrid>& RestingShapes;
  // One-cell reward pieces in stock.
  int RewardPieces = 0;
  bool SlotCountingDown = false;
  std::optional<MovablePiece> LastPlaced;
};

// Every spot (the board cell under its box's top-left cell) the movable piece may be moved
// to, its own spot left out; none when it is not on the board.
std::vector<int> MoveStarts(const MapGrid& board, const MovablePiece& piece);
// The board with the movable piece lifted off and put down at `start`.
MapGrid WithPieceAt(const MapGrid& board, const MovablePiece& piece, int start);

bool IsDeadEnd(const Position& position);

}  // namespace MoveRules
