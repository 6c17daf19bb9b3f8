#pragma once
// The frame's draw sink on SDL_Renderer: triangles with texture, tint and clip are
// collected and sent as few SDL_RenderGeometry calls as the state changes allow. Inside a
// frame (BeginFrame .. EndFrame) the drawing is recorded and put on the output at the end:
// on every renderer an unchanged frame is neither drawn nor presented, and on one whose
// output keeps its pixels (the software one) a changed frame is drawn only where it differs
// from the frame before. Coordinates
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
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/ScaledCopies.h"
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

  // A whole frame: the output is cleared to `clear`, then everything drawn until EndFrame
  // (through any number of Begin / End passes) is recorded.
  void BeginFrame(SDL_Renderer* renderer, SDL_Color clear);
  // Draws the recorded frame: nothing when it equals the picture on the output, only the
  // rectangle around what differs when that picture can be kept, else everything.
  void EndFrame();
  // The next frame draws everything (something else drew on the output, or it was lost).
  void Invalidate() { m_HaveShown = false; }
  // Draws the shown picture again where the output may no longer hold it (a GPU back
  // buffer after a present or a skipped frame), so that its pixels can be read.
  void RestoreOutput();
  struct FrameOutcome {
    bool drawn = false;    // anything was drawn
    bool partial = false;  // only `area` was drawn
    SDL_Rect area{0, 0, 0, 0};
  };
  const FrameOutcome& lastFrame() const { return m_LastFrame; }

  void Begin(SDL_Renderer* renderer);
  // Fills the whole viewport with an opaque colour (a camera's clear).
  void Clear(const Color& c);
  // Triangles (indices into v). The material decides the effect; tex may be null (white).
  void Draw(const TexturePtr& tex, const MaterialPtr& material, const SDL_Vertex* v, int nv, const int* idx,
            int ni, const ClipRect& clip);
  void Flush();
  void End();

  // Stencil regions written this frame (by materials with the stencil-write effect).
  void SetStencilRegion(int id, const SDL_FRect& r) { m_Stencil[id] = r; }
  const SDL_FRect* StencilRegion(int id) const;

  const RenderStats& stats() const { return m_Stats; }
  // Stretched versions of copies drawn at one size frame after frame (software renderer).
  const ScaledCopies& scaledCopies() const { return m_Scaled; }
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
  // The clip as the renderer applies it (whole SDL pixels); false when unclipped.
  static bool ClipRectOf(const ClipRect& clip, SDL_Rect& out);
  TexturePtr Resolve(const TexturePtr& tex, const MaterialPtr& material);
  void Record(DrawList::Op op, const ClipRect& clip, TexturePtr keep);
  // Copies drawn at one size two frames running come from their stretched versions.
  void UseScaledCopies(float scaleX, float scaleY, size_t outputPixels);
  void NoteDensity(Texture* tex, const SDL_Vertex* v, int nv) const;
  bool TryDrawRect(const TexturePtr& tex, SDL_Texture* sdlTex, const SDL_Vertex* v, int nv, const int* idx,
                   int ni, const ClipRect& clip);

  SDL_Renderer* m_Sdl = nullptr;
  bool m_SoftwareSampling = false;
  float m_OutputScale = 1;  // output pixels per SDL coordinate (logical size scaling)
  SDL_Texture* m_BatchTex = nullptr;
  TexturePtr m_BatchKeep;
  ClipRect m_BatchClip;
  bool m_InFrame = false;
  bool m_HaveShown = false;  // m_Shown is the picture on the output
  SDL_Rect m_ShownFull{0, 0, 0, 0};
  float m_ShownScale = 0;
  int m_ShownOutputW = 0, m_ShownOutputH = 0;
  DrawList m_Current;
  DrawList m_Shown;
  FrameOutcome m_LastFrame;
  std::vector<SDL_Vertex> m_Verts;
  std::vector<int> m_Indices;
  std::map<int, SDL_FRect> m_Stencil;
  std::map<Material*, RampEntry> m_Ramp;
  ScaledCopies m_Scaled;
  SDL_Renderer* m_ScaledOwner = nullptr;
  RenderStats m_Stats;
};

}  // namespace engine
