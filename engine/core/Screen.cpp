/*
 * Gives the screen size in design units, falling back to the design size unless both sides are
 * positive.
 */
#include "engine/core/Screen.h"

#include "engine/core/AppInfo.h"
#include "engine/core/Application.h"

namespace engine {

Vec2 ScreenSize() {
  const Vec2 u = AppInfo::screenUnits();
  if (u.x <= 0 || u.y <= 0) return {float(kDesignWidth), float(kDesignHeight)};
  return u;
}

}  // namespace engine
