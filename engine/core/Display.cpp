/*
 * Answers true in a browser build, elsewhere when either display variable is set and not empty.
 */
#include "engine/core/Display.h"

#include <cstdlib>

namespace engine {
bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
#endif
}
}  // namespace engine
