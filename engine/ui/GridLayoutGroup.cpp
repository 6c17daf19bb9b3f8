/*
 * Lays out children in equal cells by writing their anchors, size and anchored position. Enabled
 * grids register in a static list that RunLayoutPass walks. SetLayout gathers the children, gets
 * the column and row counts from GetGridSize, aligns the block in the padded rect and then places
 * child after child. The gathered list is one buffer per thread, shared by the grids and refilled
 * at each SetLayout.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::vector<GridLayoutGroup*>& Grids() {
  static std::vector<GridLayoutGroup*> g;
  return g;
}
thread_local std::vector<Transform*> t_Children;

void CollectChildren(const Transform* t) {
  t_Children.clear();
  for (auto& c : t->Children())
    if (c->activeSelf() && !c->IsDestroying()) t_Children.push_back(c->transform());
}
}  // namespace

void GridLayoutGroup::OnEnable() {
  if (std::find(Grids().begin(), Grids().end(), this) == Grids().end()) Grids().push_back(this);
}
void GridLayoutGroup::OnDisable() { std::erase(Grids(), this); }

void RunLayoutPass() {
  // Indexing with the size read afresh each turn stays valid if the list grows during a call,
  // where an iterator could dangle.
  for (size_t i = 0; i < Grids().size(); ++i) Grids()[i]->SetLayout();
}

void GridLayoutGroup::GetGridSize(int& columns, int& rows) const {
  int n = 0;
  for (auto& c : transform()->Children())
    if (c->activeSelf() && !c->IsDestroying()) ++n;
  const Rect r = transform()->rect();
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
    // Rounds up so that a partly filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
    // rows.
    rows = std::max(1, (n + columns - 1) / columns);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    columns = std::max(1, (n + rows - 1) / rows);
  } else {
    const float w = r.width - padding.left - padding.right;
    const float h = r.height - padding.top - padding.bottom;
    // n cells need only n - 1 gaps, so one spacing is added to the width before dividing: 90-unit
    // cells with spacing 1 in 636 units give 637 / 91 = 7. A pitch of zero or less cannot be
    // divided by and puts all children in one line.
    columns =
        cellSize.x + spacing.x <= 0
            ? std::max(1, n)
            : std::max(1, static_cast<int>(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    rows =
        cellSize.y + spacing.y <= 0
            ? std::max(1, n)
            : std::max(1, static_cast<int>(std::floor((h + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    // Only the count along the start axis follows the rect. The other is recomputed from the
    // children, so the grid may run past the rect rather than drop any.
    if (startAxis == Axis::Horizontal) {
      columns = std::min(columns, std::max(1, n));
      rows = std::max(1, (n + columns - 1) / columns);
    } else {
      rows = std::min(rows, std::max(1, n));
      columns = std::max(1, (n + rows - 1) / rows);
    }
  }
}

void GridLayoutGroup::SetLayout() {
  Transform* t = transform();
  CollectChildren(t);
  if (t_Children.empty()) return;
  int cols = 1, rows = 1;
  GetGridSize(cols, rows);
  const int n = static_cast<int>(t_Children.size());
  const Rect r = t->rect();
  // Alignment of the whole grid block inside the padded rect.
  const int usedCols = startAxis == Axis::Horizontal ? std::min(cols, n) : cols;
  const int usedRows = startAxis == Axis::Horizontal ? rows : std::min(rows, n);
  const float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  const float blockH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
  // Relies on TextAnchor's order, three per row: LowerCenter is 7, so 7 % 3 = 1 gives ax 0.5 and 7
  // / 3 = 2 gives ay 1.
  const int a = static_cast<int>(childAlignment);
  const float ax = (a % 3) * 0.5f, ay = (a / 3) * 0.5f;  // 0 left/top .. 1 right/bottom
  const float innerW = r.width - padding.left - padding.right;
  const float innerH = r.height - padding.top - padding.bottom;
  const float startX = padding.left + (innerW - blockW) * ax;
  const float startYFromTop = padding.top + (innerH - blockH) * ay;
  for (int i = 0; i < n; ++i) {
    int col, row;
    if (startAxis == Axis::Horizontal) {
      col = i % cols;
      row = i / cols;
    } else {
      row = i % rows;
      col = i / rows;
    }
    if (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight) col = usedCols - 1 - col;
    if (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight) row = usedRows - 1 - row;
    Transform* c = t_Children[i];
    // Children anchored at the parent's top-left corner, sized to the cell.
    const float x = startX + col * (cellSize.x + spacing.x);
    const float yTop = startYFromTop + row * (cellSize.y + spacing.y);
    const Vec2 pivot = c->pivot();
    // Offset of the child's pivot from the parent's top-left corner, with y up and so negative
    // going down: a 100-unit cell at the origin with a centred pivot lands at (50, -50).
    const Vec2 pos{x + cellSize.x * pivot.x, -(yTop + cellSize.y * (1 - pivot.y))};
    if (c->anchorMin() != Vec2(0, 1) || c->anchorMax() != Vec2(0, 1)) c->SetAnchors({0, 1}, {0, 1});
    if (c->sizeDelta() != cellSize) c->SetSizeDelta(cellSize);
    if (c->anchoredPosition() != pos) c->SetAnchoredPosition(pos);
  }
}

}  // namespace engine
