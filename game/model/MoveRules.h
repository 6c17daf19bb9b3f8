#pragma once
// Whether the player can still move: the dead-end rule of a run. A run is stuck when no
// piece resting in the tray or the reward holder fits anywhere on the board and no tray slot
// is counting down to a new piece. A full board is never stuck (its completion is pending).
#include <vector>

#include "game/model/MapGrid.h"

namespace MoveRules {

// Whether the shape fits with its box's top-left cell on some board cell.
bool Fits(const MapGrid& board, const MapGrid& shape);
bool AnyFits(const MapGrid& board, const std::vector<MapGrid>& shapes);

// `restingShapes` are the tray pieces the player may pick up now; reward pieces are one
// cell each, `rewardPieces` of them in stock.
bool IsDeadEnd(const MapGrid& board, const std::vector<MapGrid>& restingShapes, int rewardPieces,
               bool slotCountingDown);

}  // namespace MoveRules
