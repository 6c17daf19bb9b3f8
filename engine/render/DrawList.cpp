/*
 * Records a frame's drawing operations, trims and compares them, and replays them through an SDL
 * renderer. Operations sit in m_Ops in drawing order, m_Keep runs parallel to it by index, and
 * geometry lives in two shared arrays that operations refer to by offset. Add and AddGeometry
 * build the list, and DropHidden shortens it from the front. Difference gives the rectangle where
 * two lists disagree, GrowToExact widens such a rectangle, and Execute can take the result as its
 * limit.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Output pixels an operation can touch beyond its rectangle: SDL rounds scaled
// destinations and clip rectangles to whole output pixels, and filtering bleeds one texel.
constexpr int kMargin = 3;

bool OpSameColor(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool OpSameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool OpSameFRect(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool OpSameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y && OpSameColor(a.color, b.color);
}
// An empty rectangle yields the other one, so a running union can start at {0, 0, 0, 0} without
// being stretched to the origin: joined with {50, 50, 10, 10} it gives {50, 50, 10, 10}.
SDL_Rect OpUnion(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  SDL_Rect r;
  SDL_UnionRect(&a, &b, &r);
  return r;
}
}  // namespace

// Operations hold raw texture pointers that m_Keep keeps alive, so both are emptied together.
void DrawList::Reset() {
  m_Ops.clear();
  m_Keep.clear();
  m_Vertices.clear();
  m_Indices.clear();
}

void DrawList::Add(const Op& op, TexturePtr keep) {
  m_Ops.push_back(op);
  m_Keep.push_back(std::move(keep));
}

// `vertices` must not be empty, since its first element seeds the bounds. The offsets are taken
// before the arrays grow, and the indices are stored unchanged: with 4 vertices already held, a
// new triangle gets firstVertex 4 and keeps indices 0, 1, 2.
void DrawList::AddGeometry(Op op, TexturePtr keep, const std::vector<SDL_Vertex>& vertices,
                           const std::vector<int>& indices) {
  op.kind = Kind::Geometry;
  op.firstVertex = static_cast<uint32_t>(m_Vertices.size());
  op.vertexCount = static_cast<uint32_t>(vertices.size());
  op.firstIndex = static_cast<uint32_t>(m_Indices.size());
  op.indexCount = static_cast<uint32_t>(indices.size());
  float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
  for (const SDL_Vertex& v : vertices) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  op.dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
  m_Vertices.insert(m_Vertices.end(), vertices.begin(), vertices.end());
  m_Indices.insert(m_Indices.end(), indices.begin(), indices.end());
  Add(op, std::move(keep));
}

namespace {
// Whether [at, at + size) in SDL units covers every one of `pixels` output pixels along an
// axis: every pixel centre, and also the whole pixels the software renderer fills (it
// truncates the scaled position and size).
bool CoversAxis(float at, float size, float scale, int pixels) {
  // With scale 2 and 1920 pixels, a span from 0 of size 959.8 ends at 1919.6 and so covers the
  // last pixel centre, but its size truncates to 1919 and the second test turns it down. Size 960
  // passes both.
  const float a = at * scale, b = (at + size) * scale;
  return a <= 0.5f && b >= float(pixels) - 0.5f && static_cast<int>(a) <= 0 &&
         static_cast<int>(a) + static_cast<int>(size * scale) >= pixels;
}
}  // namespace

void DrawList::DropHidden(float scaleX, float scaleY, int outputW, int outputH) {
  // Runs from the last operation down to index 1, as nothing lies before index 0. Going backwards
  // finds the latest cover first, so a single erase removes all that can go.
  for (size_t i = m_Ops.size(); i-- > 1;) {
    const Op& op = m_Ops[i];
    // A clipped operation may leave earlier drawing visible around it, and a geometry's dst is
    // only a bounding box that its triangles need not fill.
    if (!op.opaque || op.clipped || (op.kind != Kind::Copy && op.kind != Kind::Fill)) continue;
    if (!op.whole &&
        !(CoversAxis(op.dst.x, op.dst.w, scaleX, outputW) && CoversAxis(op.dst.y, op.dst.h, scaleY, outputH)))
      continue;
    // Geometry of dropped operations stays in the vertex arrays, unused.
    m_Ops.erase(m_Ops.begin(), m_Ops.begin() + static_cast<std::ptrdiff_t>(i));
    // Both vectors lose the same number of entries from the front, which keeps each texture at the
    // index of its operation.
    m_Keep.erase(m_Keep.begin(), m_Keep.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

// `a` must belong to this list and `b` to `other`, because their vertex and index offsets are
// looked up in those lists' own arrays. Comparing the serial as well as the pointer makes a
// texture with new content count as a change. The offsets themselves are not compared: equal
// geometry may be stored at different places.
bool DrawList::SameOp(const Op& a, const DrawList& other, const Op& b) const {
  if (a.kind != b.kind || a.flip != b.flip || a.clipped != b.clipped || a.blend != b.blend ||
      a.whole != b.whole || a.opaque != b.opaque || !OpSameColor(a.color, b.color) || a.tex != b.tex ||
      a.serial != b.serial)
    return false;
  if (a.clipped && !OpSameRect(a.clip, b.clip)) return false;
  if (a.kind == Kind::Clear) return true;
  if (!OpSameFRect(a.dst, b.dst) || !OpSameRect(a.src, b.src)) return false;
  if (a.kind != Kind::Geometry) return true;
  if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
  for (uint32_t i = 0; i < a.vertexCount; ++i)
    if (!OpSameVertex(m_Vertices[a.firstVertex + i], other.m_Vertices[b.firstVertex + i])) return false;
  return std::memcmp(&m_Indices[a.firstIndex], &other.m_Indices[b.firstIndex], a.indexCount * sizeof(int)) ==
         0;
}

// Rounds outwards before adding the margin, so the result may be too large but not too small: dst
// {10.5, 20, 30, 40} spans 10 to 41 and 20 to 60, and becomes {7, 17, 37, 46}. A whole-viewport
// fill reports `full` even when it is clipped.
SDL_Rect DrawList::Bounds(const Op& op, const SDL_Rect& full) const {
  if (op.kind == Kind::Clear || op.whole) return full;
  const int x0 = static_cast<int>(std::floor(op.dst.x)) - kMargin;
  const int y0 = static_cast<int>(std::floor(op.dst.y)) - kMargin;
  const int x1 = static_cast<int>(std::ceil(op.dst.x + op.dst.w)) + kMargin;
  const int y1 = static_cast<int>(std::ceil(op.dst.y + op.dst.h)) + kMargin;
  SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  if (op.clipped) {
    SDL_Rect c{op.clip.x - kMargin, op.clip.y - kMargin, op.clip.w + 2 * kMargin, op.clip.h + 2 * kMargin};
    SDL_Rect out;
    // Nothing of the operation can show here; the empty result is ignored by OpUnion.
    if (!SDL_IntersectRect(&r, &c, &out)) return SDL_Rect{0, 0, 0, 0};
    r = out;
  }
  return r;
}

// Going from A B C D to A X C D gives head 1 and tail 2, so only B and X add to the area. Both
// middles are needed: the old one marks where something has to disappear, the new one where
// something appears.
std::optional<SDL_Rect> DrawList::Difference(const DrawList& previous, const SDL_Rect& full) const {
  const size_t n = m_Ops.size(), m = previous.m_Ops.size();
  size_t head = 0;
  while (head < n && head < m && SameOp(m_Ops[head], previous, previous.m_Ops[head])) ++head;
  if (head == n && head == m) return std::nullopt;
  size_t tail = 0;
  // Stopping at n - head and m - head keeps an operation from being matched twice. From A A to A,
  // head is 1 and tail stays 0, so the removed A still counts as a difference.
  while (tail < n - head && tail < m - head &&
         SameOp(m_Ops[n - 1 - tail], previous, previous.m_Ops[m - 1 - tail]))
    ++tail;
  SDL_Rect dirty{0, 0, 0, 0};
  for (size_t i = head; i < n - tail; ++i) dirty = OpUnion(dirty, Bounds(m_Ops[i], full));
  for (size_t i = head; i < m - tail; ++i) dirty = OpUnion(dirty, Bounds(previous.m_Ops[i], full));
  SDL_Rect out{0, 0, 0, 0};
  // Differences that lie wholly outside `full` end as a rectangle without area, not as nullopt.
  SDL_IntersectRect(&dirty, &full, &out);
  return out;
}

namespace {
// Whether SDL's software renderer draws the operation's pixels the same whatever clip
// rectangle cuts it: fills, and copies at one texel per output pixel (a plain blit). A scaled
// copy is stretched again from a rounded part of its source when clipped.
bool OpClipExact(const DrawList::Op& op, float sx, float sy) {
  switch (op.kind) {
    case DrawList::Kind::Clear:
    case DrawList::Kind::Fill:
      return true;
    case DrawList::Kind::Copy:
      // A destination 50 wide at scale 2 is 100 pixels and matches a source 100 texels wide. A
      // size that truncates to 0 is taken as 1.
      return op.flip == 0 && std::max(static_cast<int>(op.dst.w * sx), 1) == op.src.w &&
             std::max(static_cast<int>(op.dst.h * sy), 1) == op.src.h;
    case DrawList::Kind::Geometry:
      return false;
  }
  return false;
}

bool OpContains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}
}  // namespace

SDL_Rect DrawList::GrowToExact(SDL_Rect area, const SDL_Rect& full, float sx, float sy) const {
  // Growing for one operation can make the area cut another that was already passed over, so
  // passes repeat until one changes nothing. From {0, 0, 10, 10} with bounds {15, 0, 10, 10} and
  // then {5, 0, 15, 10}, the first pass reaches width 20 through the second operation, and the
  // next pass reaches 25 through the first.
  for (bool grown = true; grown;) {
    grown = false;
    for (const Op& op : m_Ops) {
      if (OpClipExact(op, sx, sy)) continue;
      // Only the part on the output counts (an operation may reach past its edge).
      const SDL_Rect whole = Bounds(op, full);
      SDL_Rect b;
      if (!SDL_IntersectRect(&whole, &full, &b) || !SDL_HasIntersection(&b, &area) || OpContains(area, b))
        continue;
      area = OpUnion(area, b);
      if (SDL_RectEquals(&area, &full)) return area;
      grown = true;
    }
  }
  return area;
}

// Leaves the renderer blending and without a clip rectangle. Untinted copies set no modulation, so
// they rely on their textures arriving with white and full alpha.
void DrawList::Execute(SDL_Renderer* sdl, const SDL_Rect* limit) const {
  if (!sdl) return;
  bool haveClip = false;
  SDL_Rect applied{0, 0, 0, 0};
  bool appliedSome = false;
  // Sets the clip for one operation, or returns false when its clip and the limit do not meet, so
  // that the caller skips it. A clip equal to the one in force is not sent again. On false the
  // remembered clip is untouched and still describes the renderer.
  auto applyClip = [&](const Op& op) -> bool {
    SDL_Rect want{0, 0, 0, 0};
    bool clipped = false;
    if (op.clipped && limit) {
      clipped = true;
      if (!SDL_IntersectRect(&op.clip, limit, &want)) return false;
    } else if (op.clipped) {
      clipped = true;
      want = op.clip;
    } else if (limit) {
      clipped = true;
      want = *limit;
    }
    // The renderer's clip on entry is unknown, so the first request is sent even if it asks for no
    // clip.
    if (appliedSome && clipped == haveClip && (!clipped || OpSameRect(want, applied))) return true;
    appliedSome = true;
    haveClip = clipped;
    applied = want;
    SDL_RenderSetClipRect(sdl, clipped ? &want : nullptr);
    return true;
  };
  for (const Op& op : m_Ops) {
    switch (op.kind) {
      case Kind::Clear:
        SDL_SetRenderDrawColor(sdl, op.color.r, op.color.g, op.color.b, op.color.a);
        // SDL_RenderClear ignores the clip rectangle and would wipe the picture outside the limit.
        // A fill with blending off replaces the pixels inside it instead, alpha included.
        if (limit) {
          applyClip(op);
          SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
          SDL_RenderFillRect(sdl, limit);
          SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        } else {
          SDL_RenderClear(sdl);
        }
        break;
      case Kind::Fill:
        if (!applyClip(op)) break;
        SDL_SetRenderDrawBlendMode(sdl, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, op.color.r, op.color.g, op.color.b, op.color.a);
        if (op.whole)
          SDL_RenderFillRect(sdl, nullptr);
        else
          SDL_RenderFillRectF(sdl, &op.dst);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        break;
      case Kind::Copy: {
        if (!op.tex || !applyClip(op)) break;
        const SDL_Color c = op.color;
        const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
        if (tinted) {
          SDL_SetTextureColorMod(op.tex, c.r, c.g, c.b);
          SDL_SetTextureAlphaMod(op.tex, c.a);
        }
        // An opaque copy replaces what is under it: a plain copy gives the same pixels as
        // blending at full alpha, without the per-pixel blend.
        if (op.opaque) SDL_SetTextureBlendMode(op.tex, SDL_BLENDMODE_NONE);
        if (op.flip == SDL_FLIP_NONE)
          SDL_RenderCopyF(sdl, op.tex, &op.src, &op.dst);
        else
          SDL_RenderCopyExF(sdl, op.tex, &op.src, &op.dst, 0, nullptr,
                            static_cast<SDL_RendererFlip>(op.flip));
        // Blend mode and modulation are stored on the texture, not the renderer. Without setting
        // them back, the next copy from the same texture would inherit them.
        if (op.opaque) SDL_SetTextureBlendMode(op.tex, SDL_BLENDMODE_BLEND);
        if (tinted) {
          SDL_SetTextureColorMod(op.tex, 255, 255, 255);
          SDL_SetTextureAlphaMod(op.tex, 255);
        }
        break;
      }
      case Kind::Geometry:
        if (!applyClip(op)) break;
        // The vertex pointer starts at this operation's first vertex, which is what lets its
        // indices count from 0. With a null texture SDL draws the vertex colours alone.
        SDL_RenderGeometry(sdl, op.tex, &m_Vertices[op.firstVertex], static_cast<int>(op.vertexCount),
                           &m_Indices[op.firstIndex], static_cast<int>(op.indexCount));
        break;
    }
  }
  SDL_RenderSetClipRect(sdl, nullptr);
}

}  // namespace engine
