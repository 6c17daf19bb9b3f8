#pragma once
// Whether the program can open a window: on the desktop, a display server is named in the
// environment (X11 or Wayland); a browser page always has its canvas.
namespace engine {
bool HasDisplay();
}  // namespace engine
