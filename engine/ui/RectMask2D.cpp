/*
 * Turns a mask's padded rect into an axis-aligned rectangle in screen space, going through the
 * nearest enabled canvas on its own object or an ancestor.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

Rect RectMask2D::ScreenClipRect() const {
  const Transform* t = transform();
  Rect r = t->rect();
  r.x += padding[0];
  r.y += padding[1];
  // Both sides come off the size: a width of 100 with padding 10 left and 20 right leaves 70.
  r.width -= padding[0] + padding[2];
  r.height -= padding[1] + padding[3];
  Canvas* cv = nullptr;
  for (GameObject* o = gameObject(); o && !cv; o = o->ParentObject())
    for (auto& c : o->Components())
      if (auto* k = dynamic_cast<Canvas*>(c.get()); k && k->enabled()) {
        cv = k;
        break;
      }
  const Affine2D m = (cv ? cv->WorldToScreen(t->position().z) : Affine2D{}) * t->LocalToWorld();
  const Vec2 p[4] = {m.Apply(r.min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.max()),
                     m.Apply({r.x + r.width, r.y})};
  // Bounds of all four corners, since rotation can make any of them the extreme.
  float x0 = p[0].x, y0 = p[0].y, x1 = x0, y1 = y0;
  for (auto& q : p) {
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
