#pragma once
// What the player can do right now on the game screen, read from the tray and the board: the
// pieces resting in the tray, whether a slot is counting down to a new piece, and the piece
// on the board that may still be moved. The dead-end rule and the way out judge from it.
#include <optional>
#include <vector>

#include "game/model/MapGrid.h"
#include "game/model/MoveRules.h"

class VC_JigsawUnitGroup;

struct UT_PlayPosition {
  std::vector<MapGrid> Resting;
  bool SlotCountingDown = false;
  std::optional<MoveRules::MovablePiece> LastPlaced;

  static UT_PlayPosition Read(VC_JigsawUnitGroup& tray);
  // Whether the run is stuck on the current board with the stock of reward pieces.
  bool Stuck(int rewardPieces) const;
};
