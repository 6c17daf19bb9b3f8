#pragma once
// One frame's drawing as a list of renderer operations. The list is drawn once it is
// complete and kept afterwards, so that the next frame's list can be compared with it: a
// frame whose list is the same draws nothing (the picture on the output is already it), and
// a frame that differs only in some operations is drawn only inside the rectangle that the
// differing operations (old and new) cover.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class DrawList {
 public:
  enum class Kind : uint8_t { Clear, Fill, Copy, Geometry };
  struct Op {
    Kind kind = Kind::Fill;
    uint8_t flip = 0;      // Copy: SDL_RendererFlip
    bool clipped = false;  // `clip` applies
    bool blend = true;     // Fill: blended, else replacing
    bool whole = false;    // Fill: the whole viewport (dst unused)
    bool opaque = false;   // Fill / Copy: every pixel it covers ends up exactly its own
    SDL_Color color{255, 255, 255, 255};
    SDL_Rect clip{0, 0, 0, 0};  // SDL coordinates
    SDL_Rect src{0, 0, 0, 0};   // Copy: texels
    SDL_FRect dst{0, 0, 0, 0};  // Fill / Copy: destination; Geometry: the vertices' bounds
    SDL_Texture* tex = nullptr;
    uint64_t serial = 0;  // the texture's GPU content serial when recorded
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };

  void Reset();
  bool Empty() const { return m_Ops.empty(); }
  size_t size() const { return m_Ops.size(); }
  // `keep` holds the texture alive until the list is drawn and replaced.
  void Add(const Op& op, TexturePtr keep);
  // A geometry operation over vertices and indices (indices relative to `vertices`).
  void AddGeometry(Op op, TexturePtr keep, const std::vector<SDL_Vertex>& vertices,
                   const std::vector<int>& indices);

  // Drops what an opaque operation over the whole output hides: everything before the last
  // such operation (a screen opened over another draws only itself). `scaleX/Y`: output
  // pixels per SDL unit; `outputW/H`: the output's size in pixels.
  void DropHidden(float scaleX, float scaleY, int outputW, int outputH);

  // The SDL-coordinate rectangle outside which this list and `previous` draw the same
  // pixels: nullopt when the lists are the same, the whole output (`full`) when a clear
  // differs. Operations are matched from both ends; the unmatched middle is the difference.
  std::optional<SDL_Rect> Difference(const DrawList& previous, const SDL_Rect& full) const;

  // Grows `area` until no operation that SDL draws differently when clipped (a scaled or
  // flipped copy, geometry) is cut by its edge: drawn inside such an area, the list gives
  // exactly the pixels it gives drawn whole. `scaleX/Y`: output pixels per SDL unit.
  SDL_Rect GrowToExact(SDL_Rect area, const SDL_Rect& full, float scaleX, float scaleY) const;

  // Lets `edit` change each copy operation in place (its texture and source, say).
  template <class Edit>
  void EditCopies(Edit&& edit) {
    for (Op& op : m_Ops)
      if (op.kind == Kind::Copy) edit(op);
  }

  // Draws the list; with `limit`, only inside that rectangle (SDL coordinates).
  void Execute(SDL_Renderer* renderer, const SDL_Rect* limit) const;

 private:
  bool SameOp(const Op& a, const DrawList& other, const Op& b) const;
  SDL_Rect Bounds(const Op& op, const SDL_Rect& full) const;

  std::vector<Op> m_Ops;
  std::vector<TexturePtr> m_Keep;
  std::vector<SDL_Vertex> m_Vertices;
  std::vector<int> m_Indices;
};

}  // namespace engine
