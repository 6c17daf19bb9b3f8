#pragma once
// Game-wide constants of the board and piece views.
#include "engine/core/Math.h"

class Config {
 public:
  // Edge of one board or piece cell, in UI units.
  static inline int CellSize = 90;
  // Gap between neighbouring cells, in UI units.
  static inline int OffsetSize = 1;
  // Scale of a piece resting in a tray slot: half the board's cells, big enough to aim a
  // thumb at; a picked piece is drawn at the board's size.
  static inline float JigsawUnitScale = 0.5f;
  // Tint of a lit board cell.
  static inline engine::Color MapLightingColor = engine::Color(0, 1, 0, 1);

  // Size in UI units of a grid of w columns and h rows.
  static float GridWidth(int w) { return static_cast<float>(OffsetSize * (w - 1) + w * CellSize + 1); }
  static float GridHeight(int h) { return GridWidth(h); }
};
