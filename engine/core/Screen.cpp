#include "engine/core/Screen.h"

#include "engine/core/AppInfo.h"
#include "engine/core/Application.h"

namespace engine {

Vec2 ScreenSize() {
  const int w = AppInfo::screenWidth(), h = AppInfo::screenHeight();
  if (w <= 0 || h <= 0) return {float(kDesignWidth), float(kDesignHeight)};
  return {float(w), float(h)};
}

}  // namespace engine
