// Texture detail streaming (see Texture.h): the level each draw needs, the window that
// delays giving detail up, the reduced uploads, the budget for undrawn copies, and the
// memory census.
#include <algorithm>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/TextureRegistry.h"

namespace engine {

namespace {
size_t g_StreamingBudget = Texture::kDefaultStreamingBudget;
}  // namespace

bool Texture::Streamable() const {
  // Small images are not worth a second decode; point-filtered ones are drawn texel-exact.
  return m_Source && !m_KeepPixels && m_Filter == TextureFilter::Bilinear &&
         std::min(m_Width, m_Height) >= 64;
}

int Texture::LevelForDensity(float density, float maxMagnification) {
  if (!(density > 0)) return kMaxStreamLevel;
  int level = 0;
  while (level < kMaxStreamLevel && density * float(2 << level) <= maxMagnification) ++level;
  return level;
}

void Texture::NoteDrawDensity(float outputPixelsPerTexel, float maxMagnification) {
  m_LastDrawFrame = texture_registry::Frame();
  if (!Streamable()) return;
  int level = LevelForDensity(outputPixelsPerTexel, maxMagnification);
  while (level > 0 && std::min(LevelSize(m_Width, level), LevelSize(m_Height, level)) < 16) --level;
  if (m_WindowNeed < 0 || texture_registry::Frame() - m_WindowStart >= kStreamWindowFrames) {
    if (m_WindowNeed >= 0) m_HoldLevel = m_WindowNeed;
    m_WindowNeed = level;
    m_WindowStart = texture_registry::Frame();
  } else {
    m_WindowNeed = std::min(m_WindowNeed, level);
  }
  m_WantLevel = std::min(m_HoldLevel, m_WindowNeed);
}

void Texture::SetStreamingBudget(size_t bytes) { g_StreamingBudget = bytes; }
size_t Texture::StreamingBudget() { return g_StreamingBudget; }

void Texture::EndFrame() {
  ++texture_registry::Frame();
  if (texture_registry::Frame() % 30 != 0) return;
  size_t held = ResidentBytes();
  if (held <= g_StreamingBudget) return;
  // Over budget: undrawn copies go, the longest undrawn first. They come back from their
  // encoded images when drawn again, at the price of a decode on that frame.
  std::vector<Texture*> idle;
  for (Texture* t : texture_registry::Live())
    if (t->m_Gpu && t->Streamable() && texture_registry::Frame() - t->m_LastDrawFrame >= kStreamReleaseFrames)
      idle.push_back(t);
  std::sort(idle.begin(), idle.end(),
            [](const Texture* a, const Texture* b) { return a->m_LastDrawFrame < b->m_LastDrawFrame; });
  for (Texture* t : idle) {
    if (held <= g_StreamingBudget) break;
    held -= std::min(held, texture_registry::GpuBytes(t->m_Gpu));
    t->DropGPU(true);
    t->m_WindowNeed = -1;
    t->m_HoldLevel = kMaxStreamLevel;
  }
}

size_t Texture::ReleaseReloadable() {
  size_t freed = 0;
  const uint64_t frame = texture_registry::Frame();
  for (Texture* t : texture_registry::Live()) {
    if (!t->m_Gpu || !t->Streamable() || frame - t->m_LastDrawFrame <= 1) continue;
    freed += texture_registry::GpuBytes(t->m_Gpu);
    t->DropGPU(true);
    t->m_WindowNeed = -1;
    t->m_HoldLevel = kMaxStreamLevel;
  }
  return freed;
}

void Texture::UploadReduced(const RowSource& source) {
  const int f = 1 << m_GpuLevel, w = gpuWidth(), h = gpuHeight();
  // Box filter weighted by alpha, so transparent texels do not darken the edges; done a band
  // of output rows at a time, each reading about a megabyte of source rows.
  const int bandRows = std::max(1, (1 << 20) / (m_Width * 4 * f));
  std::vector<uint32_t> argb(static_cast<size_t>(w) * std::min(bandRows, h));
  for (int y0 = 0; y0 < h; y0 += bandRows) {
    const int rows = std::min(bandRows, h - y0);
    const int srcY = y0 * f, srcRows = std::min(m_Height, (y0 + rows) * f) - srcY;
    int pitch = 0;
    const uint8_t* px = source(srcY, srcRows, &pitch);
    for (int oy = 0; oy < rows; ++oy) {
      const int sy0 = oy * f, sy1 = std::min(srcRows, sy0 + f);
      for (int ox = 0; ox < w; ++ox) {
        const int sx0 = ox * f, sx1 = std::min(m_Width, sx0 + f);
        uint32_t r = 0, g = 0, b = 0, a = 0, n = 0;
        for (int sy = sy0; sy < sy1; ++sy) {
          const uint8_t* p = px + static_cast<size_t>(sy) * pitch + static_cast<size_t>(sx0) * 4;
          for (int sx = sx0; sx < sx1; ++sx, p += 4) {
            r += p[0] * p[3];
            g += p[1] * p[3];
            b += p[2] * p[3];
            a += p[3];
            ++n;
          }
        }
        uint32_t outR = 0, outG = 0, outB = 0;
        if (a > 0) {
          outR = (r + a / 2) / a;
          outG = (g + a / 2) / a;
          outB = (b + a / 2) / a;
        }
        const uint32_t outA = (a + n / 2) / n;
        if (outA != 255) m_Opaque = false;
        argb[static_cast<size_t>(oy) * w + ox] = (outA << 24) | (outR << 16) | (outG << 8) | outB;
      }
    }
    const SDL_Rect band{0, y0, w, rows};
    SDL_UpdateTexture(m_Gpu, &band, argb.data(), w * 4);
  }
}

size_t Texture::ResidentBytes() {
  size_t sum = 0;
  for (const Texture* t : texture_registry::Live())
    sum += t->m_Pixels.capacity() + texture_registry::GpuBytes(t->m_Gpu);
  return sum;
}

std::vector<Texture::Residency> Texture::Census() {
  std::vector<Residency> out;
  out.reserve(texture_registry::Live().size());
  for (const Texture* t : texture_registry::Live()) {
    Residency r;
    r.name = t->m_Name;
    r.width = t->m_Width;
    r.height = t->m_Height;
    r.cpuBytes = t->m_Pixels.capacity();
    r.gpuBytes = texture_registry::GpuBytes(t->m_Gpu);
    r.sourceBytes = t->m_Source ? t->m_Source->size() : 0;
    out.push_back(std::move(r));
  }
  std::sort(out.begin(), out.end(), [](const Residency& a, const Residency& b) { return a.name < b.name; });
  return out;
}

}  // namespace engine
