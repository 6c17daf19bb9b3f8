#pragma once
// Places the active children in a grid of equal cells. With the flexible constraint the
// column count follows the rect's width: as many cells (plus spacing) as fit, so a
// 7-column board of 90-unit cells with spacing 1 needs a width of 7 x 90 + 6 (one more
// unit of slack keeps float rounding from dropping a column).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public Cloneable<GridLayoutGroup> {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  RectOffset padding;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  // Columns and rows for the current rect and child count.
  void GetGridSize(int& columns, int& rows) const;
  // Positions the children now (the frame's layout pass also does it).
  void SetLayout();
  bool WantsUpdate() const override { return false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The layout pass: every enabled grid in the world, before drawing and hit tests.
void RunLayoutPass();

}  // namespace engine
