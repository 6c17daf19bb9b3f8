#pragma once
// Clips every maskable graphic below it to its rectangle (screen-aligned bounds of the
// rect; nested masks intersect).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectMask2D : public Cloneable<RectMask2D> {
 public:
  // Extra inset of the clip rectangle, in the rect's units (left, bottom, right, top).
  float padding[4] = {0, 0, 0, 0};
  // The clip rectangle in screen space for the current frame.
  Rect ScreenClipRect() const;
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine
