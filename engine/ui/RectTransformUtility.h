#pragma once
// Screen/world/local conversions for rect transforms. A null camera means an overlay
// canvas (world units are screen units).
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Transform;

class RectTransformUtility {
 public:
  static Vec2 WorldToScreenPoint(const Camera* cam, Vec3 world);
  // The point on the rectangle's plane under a screen point, in world space.
  static bool ScreenPointToWorldPointInRectangle(const Transform* rect, Vec2 screen, const Camera* cam,
                                                 Vec3& world);
  static bool ScreenPointToLocalPointInRectangle(const Transform* rect, Vec2 screen, const Camera* cam,
                                                 Vec2& local);
  static bool RectangleContainsScreenPoint(const Transform* rect, Vec2 screen, const Camera* cam);
};

}  // namespace engine
