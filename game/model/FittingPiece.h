#pragma once
// The shape of a tray slot's new piece, drawn so that the tray never leaves the player with
// nothing to place: the piece is grown at the size the piece table chose, but when neither
// it nor any other piece of the tray fits the board, it is grown again (a few times at that
// size, then at each smaller size) until one fits. One cell fits any free cell, so a board
// with a free cell always gets a piece that fits. The game and the designers' simulation
// both draw tray pieces through it.
#include <vector>

#include "game/model/MapGrid.h"
#include "game/model/UT_Random.h"

namespace FittingPiece {

// Tries at one size before a smaller one is tried.
constexpr int kTriesPerSize = 4;

// `board` with the cells of every piece placed or being dropped marked taken; `otherTray`
// the shapes the other slots hold (counting down or not). `cells` as the piece table chose
// it, 1 to 20.
MapGrid Grow(const MapGrid& board, const std::vector<MapGrid>& otherTray, int cells, UT_Random& random);

}  // namespace FittingPiece
