/*
 * Converts points in steps: screen to world on the rect's depth plane, world to the rect's local
 * space, then a containment test built on both. The two point conversions return false without
 * writing their output when no point can be found, so callers must check the result first.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"

namespace engine {

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vec3 world) {
  if (!cam) return world.xy();
  return cam->WorldToScreenPoint(world).xy();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const Transform* rect, Vec2 screen,
                                                              const Camera* cam, Vec3& world) {
  if (!rect) return false;
  const float z = rect->position().z;
  if (!cam) {
    world = {screen.x, screen.y, z};
    return true;
  }
  // Measured along z, so a rect at z 5 seen from a camera at z -10 is 15 away.
  const float distance = z - cam->transform()->position().z;
  if (!cam->orthographic && distance <= 0) return false;  // behind a perspective camera
  world = cam->ScreenToWorldPoint({screen.x, screen.y, distance});
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const Transform* rect, Vec2 screen,
                                                              const Camera* cam, Vec2& local) {
  Vec3 w;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, w)) return false;
  const Affine2D& m = rect->LocalToWorld();
  // A rect scaled to zero on an axis has no inverse, hence no local point.
  if (m.Determinant() == 0) return false;
  local = rect->InverseTransformPoint(w.xy());
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const Transform* rect, Vec2 screen,
                                                        const Camera* cam) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screen, cam, local) && rect->rect().Contains(local);
}

}  // namespace engine
