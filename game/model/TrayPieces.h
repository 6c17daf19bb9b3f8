#pragma once
// What a new tray piece is drawn against (FittingPiece): the pieces the other tray slots
// hold, and the board with the cells of a piece being dropped counted as taken.
#include <vector>

#include "game/model/MapGrid.h"

namespace TrayPieces {

// Shapes of the tray's pieces that are not on the board and not being dropped on it now.
std::vector<MapGrid> OtherShapes();
// The board, with the cells lit by the current preview taken (the piece dropped there is
// written into the board just after its slot asks for a new piece).
MapGrid BoardAsTaken();

}  // namespace TrayPieces
