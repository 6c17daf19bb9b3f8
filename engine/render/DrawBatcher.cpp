#include "engine/render/DrawBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/render/TextureRegistry.h"

namespace engine {

DrawBatcher& DrawBatcher::Instance() {
  static DrawBatcher r;
  return r;
}

const TexturePtr& DrawBatcher::WhiteTexture() {
  static TexturePtr white = [] {
    auto t = Texture::FromPixels(1, 1, {255, 255, 255, 255});
    t->SetName("White");
    return t;
  }();
  return white;
}

void DrawBatcher::Begin(SDL_Renderer* renderer) {
  if (renderer != m_Sdl) {
    SDL_RendererInfo info{};
    m_SoftwareSampling =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    m_HaveShown = false;
  }
  if (renderer && renderer != m_ScaledOwner) {
    // Versions made on another renderer went with it.
    m_Scaled.Forget();
    m_ScaledOwner = renderer;
    // The application destroys its renderer after its shutdown steps: the versions go first.
    Application::Instance().AddShutdownStep([this] {
      m_Scaled.Clear();
      m_ScaledOwner = nullptr;
      m_HaveShown = false;
    });
  }
  m_Sdl = renderer;
  m_OutputScale = 1;
  if (m_Sdl) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_Sdl, &sx, &sy);
    if (sx > 0 && sy > 0) m_OutputScale = std::max(sx, sy);
  }
  m_Stats = {};
  m_Stencil.clear();
  // Transition variants of materials that are gone.
  std::erase_if(m_Ramp, [](const auto& e) { return e.second.material.expired(); });
  m_Verts.clear();
  m_Indices.clear();
  m_BatchTex = nullptr;
  m_BatchKeep.reset();
  m_BatchClip.reset();
  if (!m_InFrame) m_Current.Reset();
}

void DrawBatcher::BeginFrame(SDL_Renderer* renderer, SDL_Color clear) {
  m_InFrame = false;
  Begin(renderer);
  m_InFrame = true;
  m_Current.Reset();
  DrawList::Op op;
  op.kind = DrawList::Kind::Clear;
  op.color = clear;
  m_Current.Add(op, nullptr);
}

void DrawBatcher::EndFrame() {
  Flush();
  m_InFrame = false;
  m_LastFrame = {};
  if (m_Sdl) {
    // What the output shows is in SDL coordinates (the logical size when one is set).
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(m_Sdl, &lw, &lh);
    if (lw <= 0 || lh <= 0) SDL_GetRendererOutputSize(m_Sdl, &lw, &lh);
    const SDL_Rect full{0, 0, lw, lh};
    // A new output size (a resized window gets a new surface) starts from nothing.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(m_Sdl, &ow, &oh);
    {
      float sx = 1, sy = 1;
      SDL_RenderGetScale(m_Sdl, &sx, &sy);
      m_Current.DropHidden(sx, sy, ow, oh);
      if (m_SoftwareSampling) UseScaledCopies(sx, sy, size_t(ow) * size_t(oh));
    }
    // The output shows m_Shown when nothing about it changed since it was drawn.
    const bool sameOutput = m_HaveShown && SDL_RectEquals(&full, &m_ShownFull) &&
                            m_ShownScale == m_OutputScale && ow == m_ShownOutputW && oh == m_ShownOutputH;
    std::optional<SDL_Rect> area = full;
    if (sameOutput) area = m_Current.Difference(m_Shown, full);
    // Only the software renderer's output keeps its pixels from one present to the next: a
    // GPU back buffer holds nothing defined after a present, so a changed frame there is
    // drawn whole (the GPU does not mind).
    const bool keep = sameOutput && m_SoftwareSampling;
    if (area && keep) {
      float sx = 1, sy = 1;
      SDL_RenderGetScale(m_Sdl, &sx, &sy);
      area = m_Current.GrowToExact(*area, full, sx, sy);
    } else if (area) {
      area = full;
    }
    if (area) {
      const bool partial = keep && !SDL_RectEquals(&*area, &full);
      m_Current.Execute(m_Sdl, partial ? &*area : nullptr);
      m_LastFrame = {true, partial, *area};
    } else {
      // The output shows this very picture already: no draw, and no present either.
      Application::Instance().KeepPresentedFrame();
    }
    m_ShownFull = full;
    m_ShownScale = m_OutputScale;
    m_ShownOutputW = ow;
    m_ShownOutputH = oh;
    m_HaveShown = true;
  }
  std::swap(m_Current, m_Shown);
  m_Current.Reset();
  m_Scaled.EndFrame();
  Texture::DestroyRetiredGPU();
}

void DrawBatcher::RestoreOutput() {
  // The software renderer's output still holds the shown picture; a GPU back buffer does not.
  if (m_Sdl && m_HaveShown && !m_SoftwareSampling && !m_InFrame) m_Shown.Execute(m_Sdl, nullptr);
}

void DrawBatcher::UseScaledCopies(float sx, float sy, size_t outputPixels) {
  m_Current.EditCopies([&](DrawList::Op& op) {
    if (op.flip != SDL_FLIP_NONE) return;
    // The output size SDL's software copy gives the destination (it truncates).
    const int w = std::max(static_cast<int>(op.dst.w * sx), 1),
              h = std::max(static_cast<int>(op.dst.h * sy), 1);
    if (SDL_Texture* scaled = m_Scaled.For(m_Sdl, op.tex, op.serial, op.src, w, h, outputPixels)) {
      op.tex = scaled;
      op.src = SDL_Rect{0, 0, w, h};
    }
  });
}

void DrawBatcher::Clear(const Color& c) {
  Flush();
  DrawList::Op op;
  op.kind = DrawList::Kind::Fill;
  op.whole = true;
  op.blend = false;
  op.opaque = true;
  op.color = SDL_Color{c.R8(), c.G8(), c.B8(), 255};
  m_Current.Add(op, nullptr);
}

const SDL_FRect* DrawBatcher::StencilRegion(int id) const {
  auto it = m_Stencil.find(id);
  return it == m_Stencil.end() ? nullptr : &it->second;
}

namespace {
bool SameClip(const ClipRect& a, const ClipRect& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}
}  // namespace

bool DrawBatcher::ClipRectOf(const ClipRect& clip, SDL_Rect& out) {
  if (!clip) return false;
  const int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
  const int x1 = static_cast<int>(std::ceil(clip->x + clip->w)),
            y1 = static_cast<int>(std::ceil(clip->y + clip->h));
  // SDL treats an empty clip rectangle as "no clipping": clip to a pixel off-screen instead.
  out = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (out.w == 0 || out.h == 0) out = {-10, -10, 1, 1};
  return true;
}

void DrawBatcher::Record(DrawList::Op op, const ClipRect& clip, TexturePtr keep) {
  op.clipped = ClipRectOf(clip, op.clip);
  if (keep) op.serial = texture_registry::GpuSerial(keep.get());
  m_Current.Add(op, std::move(keep));
}

Texture* DrawBatcher::Gray(Texture* src) {
  if (!src->m_Gray || src->m_GrayVersion != src->Version()) {
    const auto& px = src->RawPixels();
    std::vector<uint8_t> out(px.size());
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
      const auto l = static_cast<uint8_t>(std::lround(0.299 * px[i] + 0.587 * px[i + 1] + 0.114 * px[i + 2]));
      out[i] = out[i + 1] = out[i + 2] = l;
      out[i + 3] = px[i + 3];
    }
    src->m_Gray = Texture::FromPixels(src->width(), src->height(), std::move(out));
    src->m_Gray->SetFilterMode(src->filterMode());
    src->m_GrayVersion = src->Version();
  }
  return src->m_Gray.get();
}

Texture* DrawBatcher::Ramp(Texture* src, const MaterialPtr& m) {
  const TexturePtr rampTex = m->GetTexture("_Ramp");
  const float blend = m->GetFloat("_Blend", 0);
  const int step = static_cast<int>(std::lround(blend * 512));
  auto& e = m_Ramp[m.get()];
  if (e.material.lock() != m) e = RampEntry{};
  Texture* ramp = rampTex.get();
  const bool fresh = e.output && e.source == src && e.sourceVersion == src->Version() && e.ramp == ramp &&
                     (!ramp || e.rampVersion == ramp->Version()) && e.blendStep == step;
  if (fresh) return e.output.get();
  // Output follows the source's size; a plain white source takes the ramp's resolution.
  const bool whiteSource = src == WhiteTexture().get();
  const int w = whiteSource && ramp ? ramp->width() : src->width();
  const int h = whiteSource && ramp ? ramp->height() : src->height();
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  const auto& sp = src->RawPixels();
  const auto* rp = ramp ? &ramp->RawPixels() : nullptr;
  constexpr float kEdge = 0.1f;  // soft edge of the sweep, in ramp units
  for (int y = 0; y < h; ++y) {
    const int sy = whiteSource ? 0 : y;
    const int ry = ramp ? std::min(ramp->height() - 1, y * ramp->height() / h) : 0;
    for (int x = 0; x < w; ++x) {
      const int sx = whiteSource ? 0 : x;
      const uint8_t* s = &sp[(static_cast<size_t>(sy) * src->width() + sx) * 4];
      float r = 0;
      if (rp) {
        const int rx = std::min(ramp->width() - 1, x * ramp->width() / w);
        r = (*rp)[(static_cast<size_t>(ry) * ramp->width() + rx) * 4] / 255.f;
      }
      const float mask = std::clamp((blend - r) / kEdge, 0.f, 1.f);
      uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
      o[0] = s[0];
      o[1] = s[1];
      o[2] = s[2];
      o[3] = static_cast<uint8_t>(std::lround(s[3] * mask));
    }
  }
  if (e.output && e.output->width() == w && e.output->height() == h) {
    e.output->MutableRawPixels() = std::move(out);
    e.output->Apply();
  } else {
    e.output = Texture::FromPixels(w, h, std::move(out));
  }
  e.material = m;
  e.source = src;
  e.sourceVersion = src->Version();
  e.ramp = ramp;
  e.rampVersion = ramp ? ramp->Version() : 0;
  e.blendStep = step;
  return e.output.get();
}

TexturePtr DrawBatcher::Resolve(const TexturePtr& texPtr, const MaterialPtr& material) {
  const TexturePtr& tex = texPtr ? texPtr : WhiteTexture();
  if (!material) return tex;
  switch (material->effect()) {
    case MaterialEffect::Gray:
      Gray(tex.get());
      return tex->m_Gray;
    case MaterialEffect::Ramp:
      Ramp(tex.get(), material);
      return m_Ramp[material.get()].output;
    default:
      return tex;
  }
}

Texture* DrawBatcher::ResolveTexture(Texture* tex, const MaterialPtr& material) {
  if (!tex) tex = WhiteTexture().get();
  if (!material) return tex;
  switch (material->effect()) {
    case MaterialEffect::Gray:
      return Gray(tex);
    case MaterialEffect::Ramp:
      return Ramp(tex, material);
    default:
      return tex;
  }
}

void DrawBatcher::Draw(const TexturePtr& texPtr, const MaterialPtr& material, const SDL_Vertex* v, int nv,
                       const int* idx, int ni, const ClipRect& clipIn) {
  if (nv <= 0 || ni <= 0) return;
  ClipRect clip = clipIn;
  if (material) {
    if (material->effect() == MaterialEffect::StencilWrite) {
      float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
      for (int i = 1; i < nv; ++i) {
        x0 = std::min(x0, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        x1 = std::max(x1, v[i].position.x);
        y1 = std::max(y1, v[i].position.y);
      }
      SetStencilRegion(material->GetInt("_ID", 1), SDL_FRect{x0, y0, x1 - x0, y1 - y0});
      return;
    }
    if (material->GetInt("_StencilComp", kStencilCompAlways) == kStencilCompEqual) {
      const SDL_FRect* s = StencilRegion(material->GetInt("_ID", 1));
      if (!s) return;  // nothing written for this id: nothing passes
      if (clip) {
        const float x0 = std::max(clip->x, s->x), y0 = std::max(clip->y, s->y);
        const float x1 = std::min(clip->x + clip->w, s->x + s->w),
                    y1 = std::min(clip->y + clip->h, s->y + s->h);
        clip = SDL_FRect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
      } else {
        clip = *s;
      }
    }
  }
  const TexturePtr texKeep = Resolve(texPtr, material);
  Texture* tex = texKeep.get();
  NoteDensity(tex, v, nv);
  SDL_Texture* sdlTex = tex->GetSDLTexture(m_Sdl);
  if (TryDrawRect(texKeep, sdlTex, v, nv, idx, ni, clip)) return;
  if (!m_Verts.empty() && (sdlTex != m_BatchTex || !SameClip(clip, m_BatchClip))) Flush();
  m_BatchTex = sdlTex;
  m_BatchKeep = texKeep;
  m_BatchClip = clip;
  const int base = static_cast<int>(m_Verts.size());
  m_Verts.insert(m_Verts.end(), v, v + nv);
  if (m_SoftwareSampling) {
    // SDL's software triangle filler samples the texel at u * width without clamping, so an
    // edge at u = 1 reads past the row. Keep texture coordinates within the texel centres.
    const float w = float(tex->gpuWidth()), h = float(tex->gpuHeight());
    const float u0 = 0.5f / w, u1 = 1 - 0.5f / w, v0 = 0.5f / h, v1 = 1 - 0.5f / h;
    for (int i = base; i < base + nv; ++i) {
      m_Verts[i].tex_coord.x = std::clamp(m_Verts[i].tex_coord.x, u0, u1);
      m_Verts[i].tex_coord.y = std::clamp(m_Verts[i].tex_coord.y, v0, v1);
    }
  }
  for (int i = 0; i < ni; ++i) m_Indices.push_back(base + idx[i]);
}

namespace {
bool SameColor(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
}  // namespace

// Screen-aligned quads with one colour (nearly everything a UI draws) go through
// SDL_RenderCopy / SDL_RenderFillRect: on the software renderer those are optimised blits,
// many times faster than rasterising two triangles; GPU backends do not care either way.
bool DrawBatcher::TryDrawRect(const TexturePtr& texKeep, SDL_Texture* sdlTex, const SDL_Vertex* v, int nv,
                              const int* idx, int ni, const ClipRect& clip) {
  Texture* tex = texKeep.get();
  if (nv != 4 || ni != 6 || !m_Sdl) return false;
  // Corner order from the graphics: bottom-left, top-left, top-right, bottom-right, in two
  // triangles (0 1 2) (2 3 0).
  if (!(idx[0] == 0 && idx[1] == 1 && idx[2] == 2 && idx[3] == 2 && idx[4] == 3 && idx[5] == 0)) return false;
  if (v[0].position.x != v[1].position.x || v[2].position.x != v[3].position.x ||
      v[1].position.y != v[2].position.y || v[0].position.y != v[3].position.y)
    return false;
  if (v[0].tex_coord.x != v[1].tex_coord.x || v[2].tex_coord.x != v[3].tex_coord.x ||
      v[1].tex_coord.y != v[2].tex_coord.y || v[0].tex_coord.y != v[3].tex_coord.y)
    return false;
  if (!SameColor(v[0].color, v[1].color) || !SameColor(v[0].color, v[2].color) ||
      !SameColor(v[0].color, v[3].color))
    return false;
  float x0 = v[1].position.x, y0 = v[1].position.y, x1 = v[3].position.x, y1 = v[3].position.y;
  float u0 = v[1].tex_coord.x, t0 = v[1].tex_coord.y, u1 = v[3].tex_coord.x, t1 = v[3].tex_coord.y;
  int flip = SDL_FLIP_NONE;
  if (x1 < x0) {
    std::swap(x0, x1);
    std::swap(u0, u1);
  }
  if (y1 < y0) {
    std::swap(y0, y1);
    std::swap(t0, t1);
  }
  if (u1 < u0) {
    std::swap(u0, u1);
    flip |= SDL_FLIP_HORIZONTAL;
  }
  if (t1 < t0) {
    std::swap(t0, t1);
    flip |= SDL_FLIP_VERTICAL;
  }
  // Edges a transform chain left a rounding error away from a whole pixel sit on it, so a
  // picture placed at its own size stays a plain 1:1 copy (which a partial redraw can clip).
  auto snap = [](float e) {
    const float r = std::round(e);
    return std::abs(e - r) < 1.f / 256 ? r : e;
  };
  x0 = snap(x0), y0 = snap(y0), x1 = snap(x1), y1 = snap(y1);
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return true;  // nothing to draw
  const SDL_Color c = v[0].color;
  if (c.a == 0) return true;
  Flush();
  DrawList::Op op;
  op.dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
  op.color = c;
  // A copy of a one-colour texture (the white quad under every dim) is a fill of that
  // colour: cheaper than a stretch, and cut exactly by any clip.
  SDL_Color uniform{255, 255, 255, 255};
  if (tex == WhiteTexture().get() || tex->IsUniform(uniform)) {
    auto times = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    op.color =
        SDL_Color{times(c.r, uniform.r), times(c.g, uniform.g), times(c.b, uniform.b), times(c.a, uniform.a)};
    if (op.color.a == 0) return true;
    op.kind = DrawList::Kind::Fill;
    op.blend = op.color.a != 255;
    op.opaque = op.color.a == 255;
    Record(op, clip, nullptr);
  } else {
    if (!sdlTex) return true;
    const float tw = float(tex->gpuWidth()), th = float(tex->gpuHeight());
    // Source texels: round to whole pixels (SDL's source rectangle is integral).
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(t0 * th)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(u1 * tw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(t1 * th)) - src.y);
    op.kind = DrawList::Kind::Copy;
    op.src = src;
    op.flip = static_cast<uint8_t>(flip);
    op.tex = sdlTex;
    op.opaque = c.a == 255 && tex->IsOpaque();
    Record(op, clip, texKeep);
  }
  m_Stats.drawCalls++;
  m_Stats.vertices += 4;
  m_Stats.triangles += 2;
  return true;
}

void DrawBatcher::Flush() {
  if (m_Verts.empty()) return;
  DrawList::Op op;
  op.kind = DrawList::Kind::Geometry;
  op.tex = m_BatchTex;
  op.clipped = ClipRectOf(m_BatchClip, op.clip);
  if (m_BatchKeep) op.serial = texture_registry::GpuSerial(m_BatchKeep.get());
  m_Current.AddGeometry(op, std::move(m_BatchKeep), m_Verts, m_Indices);
  m_BatchKeep.reset();
  m_Stats.drawCalls++;
  m_Stats.vertices += static_cast<int>(m_Verts.size());
  m_Stats.triangles += static_cast<int>(m_Indices.size() / 3);
  m_Verts.clear();
  m_Indices.clear();
}

void DrawBatcher::NoteDensity(Texture* tex, const SDL_Vertex* v, int nv) const {
  // Output pixels per texel along the axis drawn most finely; an axis sampling less than a
  // texel (a stretched single texel) says nothing about the detail needed.
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  float u0 = v[0].tex_coord.x, u1 = u0, t0 = v[0].tex_coord.y, t1 = t0;
  for (int i = 1; i < nv; ++i) {
    x0 = std::min(x0, v[i].position.x);
    x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y);
    y1 = std::max(y1, v[i].position.y);
    u0 = std::min(u0, v[i].tex_coord.x);
    u1 = std::max(u1, v[i].tex_coord.x);
    t0 = std::min(t0, v[i].tex_coord.y);
    t1 = std::max(t1, v[i].tex_coord.y);
  }
  const float texelsX = (u1 - u0) * float(tex->width()), texelsY = (t1 - t0) * float(tex->height());
  float density = 0;
  if (texelsX >= 1) density = std::max(density, (x1 - x0) / texelsX);
  if (texelsY >= 1) density = std::max(density, (y1 - y0) / texelsY);
  if (!(density > 0)) return;
  // A picture across the whole screen along either axis (a background) is never magnified.
  int lw = 0, lh = 0;
  if (m_Sdl) SDL_RenderGetLogicalSize(m_Sdl, &lw, &lh);
  // (within a unit: a cover's edges carry the transform chain's rounding)
  const bool acrossScreen = lw > 0 && lh > 0 && (x1 - x0 >= float(lw - 1) || y1 - y0 >= float(lh - 1));
  tex->NoteDrawDensity(density * m_OutputScale, acrossScreen ? 1.f : Texture::kMaxMagnification);
}

void DrawBatcher::End() {
  Flush();
  if (m_InFrame) return;  // drawn with the frame
  // Drawn at once: the output no longer shows the kept frame.
  m_Current.Execute(m_Sdl, nullptr);
  m_Current.Reset();
  m_HaveShown = false;
  Texture::DestroyRetiredGPU();
}

}  // namespace engine
