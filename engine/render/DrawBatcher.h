#pragma once
// The frame's draw sink on SDL_Renderer: triangles with texture, tint and clip are
// collected and sent as few SDL_RenderGeometry calls as the state changes allow. Coordinates
// are SDL's: design units, y down. Materials turn into textures and clip rectangles here
// (gray and ramp variants, stencil regions), so the same picture comes out of every SDL
// backend, the software one included.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ClipRect.h"
#include "engine/render/Material.h"
#include "engine/render/ScreenVertex.h"
#include "engine/render/Texture.h"

namespace engine {

// The screen vertices of a component, as the renderer takes them (the same layout).
inline const SDL_Vertex* AsSdlVertices(const ScreenVertex* v) {
  static_assert(sizeof(ScreenVertex) == sizeof(SDL_Vertex) &&
                offsetof(ScreenVertex, r) == offsetof(SDL_Vertex, color) &&
                offsetof(ScreenVertex, u) == offsetof(SDL_Vertex, tex_coord));
  return reinterpret_cast<const SDL_Vertex*>(v);
}

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int vertices = 0;
};

class DrawBatcher {
 public:
  static DrawBatcher& Instance();

  // A 1x1 white texture for untextured drawing.
  static const TexturePtr& WhiteTexture();

  void Begin(SDL_Renderer* renderer);
  // Triangles (indices into v). The material decides the effect; tex may be null (white).
  void Draw(const TexturePtr& tex, const MaterialPtr& material, const SDL_Vertex* v, int nv, const int* idx,
            int ni, const ClipRect& clip);
  void Flush();
  void End();

  // Stencil regions written this frame (by materials with the stencil-write effect).
  void SetStencilRegion(int id, const SDL_FRect& r) { m_Stencil[id] = r; }
  const SDL_FRect* StencilRegion(int id) const;

  const RenderStats& stats() const { return m_Stats; }
  SDL_Renderer* sdl() const { return m_Sdl; }

  // The texture a material really draws with: its gray or ramp variant of `tex`.
  Texture* ResolveTexture(Texture* tex, const MaterialPtr& material);

 private:
  struct RampEntry {
    std::weak_ptr<Material> material;
    Texture* source = nullptr;
    uint64_t sourceVersion = 0;
    Texture* ramp = nullptr;
    uint64_t rampVersion = 0;
    int blendStep = -1;
    TexturePtr output;
  };
  Texture* Gray(Texture* src);
  Texture* Ramp(Texture* src, const MaterialPtr& m);
  void ApplyClip(const ClipRect& clip);
  void NoteDensity(Texture* tex, const SDL_Vertex* v, int nv) const;
  bool TryDrawRect(Texture* tex, SDL_Texture* sdlTex, const SDL_Vertex* v, int nv, const int* idx, int ni,
                   const ClipRect& clip);

  SDL_Renderer* m_Sdl = nullptr;
  bool m_SoftwareSampling = false;
  float m_OutputScale = 1;  // output pixels per SDL coordinate (logical size scaling)
  SDL_Texture* m_BatchTex = nullptr;
  ClipRect m_BatchClip;
  ClipRect m_AppliedClip;
  bool m_ClipApplied = false;
  std::vector<SDL_Vertex> m_Verts;
  std::vector<int> m_Indices;
  std::map<int, SDL_FRect> m_Stencil;
  std::map<Material*, RampEntry> m_Ramp;
  RenderStats m_Stats;
};

}  // namespace engine
