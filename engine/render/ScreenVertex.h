#pragma once
// A vertex in SDL coordinates as the renderer takes it: position, RGBA8 colour, uv. The
// layout of SDL_Vertex, declared without SDL's header for the components that keep a
// buffer of them; AsSdlVertices (engine/render/DrawBatcher.h) hands one to the renderer.
#include <cstdint>

namespace engine {

struct ScreenVertex {
  float x, y;
  uint8_t r, g, b, a;
  float u, v;
};

}  // namespace engine
