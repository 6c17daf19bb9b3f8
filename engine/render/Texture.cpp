#include "engine/render/Texture.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/ImageSniff.h"
#include "engine/render/TextureRegistry.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "base/Files.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"

namespace engine {

namespace texture_registry {
std::unordered_set<Texture*>& Live() {
  static std::unordered_set<Texture*> s;
  return s;
}
uint64_t& Frame() {
  static uint64_t frame = 1;
  return frame;
}
size_t GpuBytes(SDL_Texture* t) {
  if (!t) return 0;
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  return static_cast<size_t>(w) * h * 4;
}
}  // namespace texture_registry

namespace {
std::unordered_set<Texture*>& LiveTextures() { return texture_registry::Live(); }
uint64_t g_Uploads = 0;
uint64_t g_GpuSerial = 0;
std::unordered_map<const Texture*, uint64_t>& GpuSerials() {
  static std::unordered_map<const Texture*, uint64_t> s;
  return s;
}
std::vector<std::pair<SDL_Texture*, SDL_Renderer*>>& RetiredGPU() {
  static std::vector<std::pair<SDL_Texture*, SDL_Renderer*>> s;
  return s;
}

// Grows a byte vector as SDL_image writes into it.
struct VectorWriter {
  static size_t Write(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(ptr);
    out->insert(out->end(), p, p + size * num);
    return num;
  }
  static int Close(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
  }
  static SDL_RWops* Open(std::vector<uint8_t>* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = &Write;
    rw->close = &Close;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->hidden.unknown.data1 = out;
    return rw;
  }
};

uint8_t To8(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

Texture::Texture(int width, int height)
    : m_Width(std::max(1, width)),
      m_Height(std::max(1, height)),
      m_Pixels(static_cast<size_t>(m_Width) * m_Height * 4, 0) {
  LiveTextures().insert(this);
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : m_Width(width), m_Height(height), m_Pixels(std::move(rgba)) {
  LiveTextures().insert(this);
}

Texture::~Texture() {
  DropGPU();
  texture_registry::ForgetGpu(this);
  LiveTextures().erase(this);
}

std::shared_ptr<Texture> Texture::Create(int width, int height) {
  return std::make_shared<Texture>(width, height);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (width < 1 || height < 1 || rgba.size() != static_cast<size_t>(width) * height * 4) return nullptr;
  return std::make_shared<Texture>(width, height, std::move(rgba));
}

namespace {
// Any surface's pixels as RGBA32 rows into `out`, sized to fit; false when SDL cannot
// convert them.
bool SurfaceToRgba(SDL_Surface* surface, std::vector<uint8_t>& out) {
  if (surface->w <= 0 || surface->h <= 0) return false;
  out.resize(static_cast<size_t>(surface->w) * surface->h * 4);
  if (!surface->format->palette && !SDL_HasColorKey(surface)) {
    // Straight into the texture's buffer: a converted surface in between would be one more
    // full copy of the image alive at once.
    SDL_LockSurface(surface);
    const int rc = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                     surface->pitch, SDL_PIXELFORMAT_RGBA32, out.data(), surface->w * 4);
    SDL_UnlockSurface(surface);
    if (rc == 0) return true;
  }
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!conv) return false;
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y)
    std::memcpy(out.data() + static_cast<size_t>(y) * conv->w * 4,
                static_cast<uint8_t*>(conv->pixels) + y * conv->pitch, static_cast<size_t>(conv->w) * 4);
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return true;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
  std::vector<uint8_t> px;
  if (!surface || !SurfaceToRgba(surface, px)) return nullptr;
  return FromPixels(surface->w, surface->h, std::move(px));
}

std::shared_ptr<Texture> Texture::Decode(const void* data, std::size_t size, std::string* error) {
  ImageKind kind;
  int width = 0, height = 0;
  std::string why;
  std::vector<uint8_t> px;
  if (!ReadImageHeader(data, size, kind, width, height, why) ||
      !DecodeRgba(data, size, width, height, px, why)) {
    if (error) *error = why;
    return nullptr;
  }
  auto t = FromPixels(width, height, std::move(px));
  const auto* p = static_cast<const uint8_t*>(data);
  t->m_Source = std::make_shared<const std::vector<uint8_t>>(p, p + size);
  return t;
}

std::shared_ptr<Texture> Texture::DecodeLater(const void* data, std::size_t size, std::string* error) {
  ImageKind kind;
  int width = 0, height = 0;
  std::string why;
  if (!ReadImageHeader(data, size, kind, width, height, why)) {
    if (error) *error = why;
    return nullptr;
  }
  auto t = std::make_shared<Texture>(width, height, std::vector<uint8_t>());
  const auto* p = static_cast<const uint8_t*>(data);
  t->m_Source = std::make_shared<const std::vector<uint8_t>>(p, p + size);
  return t;
}

std::shared_ptr<Texture> Texture::Provided(int width, int height, RowProvider provider) {
  auto t = std::make_shared<Texture>(std::max(1, width), std::max(1, height), std::vector<uint8_t>());
  t->m_Provider = std::move(provider);
  return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, std::string* error) {
  auto bytes = base::ReadFileBytes(path, error);
  if (!bytes) return nullptr;
  std::string why;
  auto t = Decode(bytes->data(), bytes->size(), &why);
  if (!t && error) *error = path + ": " + why;
  return t;
}

void Texture::SetFilterMode(TextureFilter f) {
  m_Filter = f;
  if (m_Gpu) {
    SDL_SetTextureScaleMode(m_Gpu, f == TextureFilter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
}

const std::vector<uint8_t>& Texture::Pixels(bool keep) const {
  const size_t want = static_cast<size_t>(m_Width) * m_Height * 4;
  if (m_Provider) {
    // Made afresh for each reader: the owner's pixels may have changed since.
    m_Pixels.resize(want);
    m_Provider(0, m_Height, m_Pixels.data());
    return m_Pixels;
  }
  if (keep) m_KeepPixels = true;
  if (m_Pixels.size() == want) return m_Pixels;
  std::string why;
  if (!m_Source || !DecodeRgba(m_Source->data(), m_Source->size(), m_Width, m_Height, m_Pixels, why))
    DecodeFailed(why);
  return m_Pixels;
}

void Texture::DecodeFailed(const std::string& why) const {
  // Only an image loaded with DecodeLater can get here: its header promised more than its
  // body holds. It stays transparent, and is never read out of range.
  if (m_Source && !m_DecodeFailed)
    Console::Error("texture " + (m_Name.empty() ? std::string("(unnamed)") : m_Name) +
                   ": cannot decode the image: " + why);
  m_DecodeFailed = true;
  m_Pixels.assign(static_cast<size_t>(m_Width) * m_Height * 4, 0);
  m_Source.reset();
}

std::vector<uint8_t>& Texture::MutableRawPixels() {
  Pixels(true);
  m_Source.reset();  // the pixels are about to differ from the encoded image
  return m_Pixels;
}

void Texture::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == m_Width && height == m_Height) return;
  if (m_Provider) {
    m_Width = width;
    m_Height = height;
    std::vector<uint8_t>().swap(m_Pixels);
    DropGPU(true);
    Apply();
    return;
  }
  const auto& old = Pixels(true);
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4, 0);
  const int rows = std::min(height, m_Height), rowBytes = std::min(width, m_Width) * 4;
  for (int y = 0; y < rows; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * width * 4], &old[static_cast<size_t>(y) * m_Width * 4],
                rowBytes);
  m_Width = width;
  m_Height = height;
  m_Pixels = std::move(px);
  m_Source.reset();
  DropGPU(true);
  Apply();
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, m_Width - 1);
  y = std::clamp(y, 0, m_Height - 1);
  const uint8_t* p = &Pixels(true)[(static_cast<size_t>(m_Height - 1 - y) * m_Width + x) * 4];
  return Color::FromRGBA32(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
  uint8_t* p = &MutableRawPixels()[(static_cast<size_t>(m_Height - 1 - y) * m_Width + x) * 4];
  p[0] = To8(c.r);
  p[1] = To8(c.g);
  p[2] = To8(c.b);
  p[3] = To8(c.a);
}

std::vector<Color> Texture::GetPixels() const {
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(m_Width) * m_Height);
  for (int y = 0; y < m_Height; ++y)
    for (int x = 0; x < m_Width; ++x) out.push_back(GetPixel(x, y));
  return out;
}

bool Texture::SetPixels(const std::vector<Color>& colors) {
  if (colors.size() != static_cast<size_t>(m_Width) * m_Height) return false;
  size_t i = 0;
  for (int y = 0; y < m_Height; ++y)
    for (int x = 0; x < m_Width; ++x) SetPixel(x, y, colors[i++]);
  return true;
}

uint8_t Texture::AlphaAtTopLeft(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return 0;
  return Pixels(true)[(static_cast<size_t>(y) * m_Width + x) * 4 + 3];
}

void Texture::Apply() {
  m_GpuStale = true;
  m_Dirty = {0, 0, 0, 0};
  ++m_Version;
}

void Texture::ApplyRegion(int x, int y, int w, int h) {
  SDL_Rect r{std::max(0, x), std::max(0, y), 0, 0};
  r.w = std::min(m_Width, x + w) - r.x;
  r.h = std::min(m_Height, y + h) - r.y;
  if (r.w <= 0 || r.h <= 0) return;
  ++m_Version;
  if (m_GpuStale && m_Dirty.w == 0) return;  // a full upload is already due
  if (!m_GpuStale) {
    m_Dirty = {r.x, r.y, r.w, r.h};
  } else {
    SDL_Rect dirty{m_Dirty.x, m_Dirty.y, m_Dirty.w, m_Dirty.h};
    SDL_UnionRect(&dirty, &r, &dirty);
    m_Dirty = {dirty.x, dirty.y, dirty.w, dirty.h};
  }
  m_GpuStale = true;
}

bool Texture::LoadImage(const void* data, std::size_t size, std::string* error) {
  auto t = Decode(data, size, error);
  if (!t) return false;
  m_Width = t->m_Width;
  m_Height = t->m_Height;
  m_Pixels = std::move(t->m_Pixels);
  m_Source = std::move(t->m_Source);
  m_KeepPixels = false;
  DropGPU(true);
  Apply();
  return true;
}

SDL_Surface* Texture::MakeSurface() const {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(Pixels(true).data()), m_Width, m_Height, 32,
                                            m_Width * 4, SDL_PIXELFORMAT_RGBA32);
}

std::vector<uint8_t> Texture::EncodeToPNG() const {
  std::vector<uint8_t> out;
  SDL_Surface* s = MakeSurface();
  if (!s) return out;
  if (SDL_RWops* rw = VectorWriter::Open(&out)) IMG_SavePNG_RW(s, rw, 1);
  SDL_FreeSurface(s);
  return out;
}

std::vector<uint8_t> Texture::EncodeToJPG(int quality) const {
  std::vector<uint8_t> out;
  SDL_Surface* s = MakeSurface();
  if (!s) return out;
  if (SDL_RWops* rw = VectorWriter::Open(&out)) IMG_SaveJPG_RW(s, rw, 1, std::clamp(quality, 1, 100));
  SDL_FreeSurface(s);
  return out;
}

SDL_Texture* Texture::GetSDLTexture(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  m_LastDrawFrame = texture_registry::Frame();
  if (m_Gpu && m_GpuOwner != renderer) DropGPU();
  const int level = Streamable() ? m_WantLevel : 0;
  // A batch not yet flushed may still point at the old copy.
  if (m_Gpu && level != m_GpuLevel) DropGPU(true);
  if (!m_Gpu) {
    m_GpuLevel = level;
    // ARGB8888 is what window surfaces use: the software renderer then takes its fast
    // blitters instead of converting every pixel on every draw.
    m_Gpu = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, gpuWidth(),
                              gpuHeight());
    if (!m_Gpu) return nullptr;
    m_GpuOwner = renderer;
    SDL_SetTextureBlendMode(m_Gpu, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(m_Gpu,
                            m_Filter == TextureFilter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    m_GpuStale = true;
    m_Dirty = {0, 0, 0, 0};  // a new GPU texture holds nothing yet: upload all of it
  }
  if (m_GpuStale) {
    const SDL_Rect all{0, 0, m_Width, m_Height};
    // A whole upload finds out afresh; a region keeps opacity only if it is opaque too.
    if (m_Dirty.w == 0) m_Opaque = true;
    // Uniformity only from a whole upload of every texel (a region could be told apart from
    // the rest only by the pixels no longer at hand).
    m_Uniform = m_Dirty.w == 0 && m_GpuLevel == 0 && m_Width * m_Height <= kMaxUniformTexels;
    // Only the GPU copy wants these pixels: upload straight from the decoder, a PNG a band
    // of rows at a time, anything else from its decoded surface.
    PngRows png;
    SDL_Surface* decoded = nullptr;
    bool streamed = false;
    if (m_Pixels.empty() && m_Source && !m_KeepPixels) {
      if (png.Open(m_Source->data(), m_Source->size(), m_Width, m_Height)) {
        streamed = true;
      } else {
        std::string why;
        decoded = DecodeSurface(m_Source->data(), m_Source->size(), why);
        if (decoded && (decoded->w != m_Width || decoded->h != m_Height)) {
          SDL_FreeSurface(decoded);
          decoded = nullptr;
        }
      }
    }
    if (streamed) {
      auto band = [&](int y, int n, int* pitch) { return png.Band(y, n, pitch); };
      if (m_GpuLevel > 0)
        UploadReduced(band);
      else
        Upload(all, band);
      // A body that broke off: transparent, as a CPU read of it would be.
      if (png.Failed()) {
        DecodeFailed(png.Error());
        const auto& px = m_Pixels;
        auto zeros = [&](int y, int, int* pitch) {
          *pitch = m_Width * 4;
          return px.data() + static_cast<size_t>(y) * m_Width * 4;
        };
        if (m_GpuLevel > 0)
          UploadReduced(zeros);
        else
          Upload(all, zeros);
      }
    } else if (decoded) {
      SurfaceRows rows(decoded);
      auto band = [&](int y, int n, int* pitch) { return rows.Band(y, n, pitch); };
      if (m_GpuLevel > 0)
        UploadReduced(band);
      else
        Upload(all, band);
    } else if (m_Provider) {
      std::vector<uint8_t> rows;
      auto band = [&](int y, int n, int* pitch) {
        rows.resize(static_cast<size_t>(m_Width) * n * 4);
        m_Provider(y, n, rows.data());
        *pitch = m_Width * 4;
        return rows.data();
      };
      // The provider makes whole rows: a megabyte of them at a time, however narrow the region.
      const SDL_Rect r = m_Dirty.w > 0 ? SDL_Rect{m_Dirty.x, m_Dirty.y, m_Dirty.w, m_Dirty.h} : all;
      const int chunk = std::max(1, (1 << 20) / (m_Width * 4));
      for (int y = r.y; y < r.y + r.h; y += chunk)
        Upload(SDL_Rect{r.x, y, r.w, std::min(chunk, r.y + r.h - y)}, band);
      std::vector<uint8_t>().swap(m_Pixels);  // a CPU reader's copy, stale from now on
    } else {
      // The CPU pixels (decoded here if they were let go; a broken image is logged there).
      const auto& px = Pixels(false);
      auto band = [&](int y, int, int* pitch) {
        *pitch = m_Width * 4;
        return px.data() + static_cast<size_t>(y) * m_Width * 4;
      };
      if (m_GpuLevel > 0)
        UploadReduced(band);
      else
        Upload(m_Dirty.w > 0 ? SDL_Rect{m_Dirty.x, m_Dirty.y, m_Dirty.w, m_Dirty.h} : all, band);
    }
    if (decoded) SDL_FreeSurface(decoded);
    m_Dirty = {0, 0, 0, 0};
    m_GpuStale = false;
    ++g_Uploads;
    texture_registry::NoteGpuChange(this);
    // The GPU copy is all the drawing needs; the encoded image can rebuild the rest.
    if (m_Source && !m_KeepPixels) std::vector<uint8_t>().swap(m_Pixels);
  }
  return m_Gpu;
}

void Texture::Upload(const SDL_Rect& r, const RowSource& source) {
  // Converted a band of rows at a time: a whole page at once would double its memory.
  const int bandRows = std::max(1, (1 << 20) / (r.w * 4));
  std::vector<uint8_t> argb(static_cast<size_t>(r.w) * std::min(bandRows, r.h) * 4);
  for (int y = r.y; y < r.y + r.h; y += bandRows) {
    const SDL_Rect band{r.x, y, r.w, std::min(bandRows, r.y + r.h - y)};
    int pitch = 0;
    const uint8_t* px = source(band.y, band.h, &pitch) + static_cast<size_t>(band.x) * 4;
    // What the upload is made of: every texel opaque, and every texel the first one's colour.
    if (m_Uniform && band.y == r.y) std::copy(px, px + 4, m_UniformRgba);
    for (int y = 0; y < band.h && (m_Opaque || m_Uniform); ++y) {
      const uint8_t* row = px + static_cast<size_t>(y) * pitch;
      for (int x = 0; x < band.w && (m_Opaque || m_Uniform); ++x) {
        const uint8_t* texel = row + x * 4;
        if (texel[3] != 255) m_Opaque = false;
        if (m_Uniform && !std::equal(texel, texel + 4, m_UniformRgba)) m_Uniform = false;
      }
    }
    SDL_ConvertPixels(band.w, band.h, SDL_PIXELFORMAT_RGBA32, px, pitch, SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), band.w * 4);
    SDL_UpdateTexture(m_Gpu, &band, argb.data(), band.w * 4);
  }
}

bool Texture::IsUniform(SDL_Color& rgba) const {
  if (!m_Gpu || m_GpuStale || !m_Uniform) return false;
  rgba = SDL_Color{m_UniformRgba[0], m_UniformRgba[1], m_UniformRgba[2], m_UniformRgba[3]};
  return true;
}

void Texture::DropGPU(bool deferred) {
  // A renderer that is no longer the application's has been destroyed, and its textures
  // with it (textures may outlive the renderer: statics, caches at process end).
  if (m_Gpu && m_GpuOwner == Application::Instance().renderer()) {
    if (deferred)
      RetiredGPU().emplace_back(m_Gpu, m_GpuOwner);
    else
      SDL_DestroyTexture(m_Gpu);
  }
  m_Gpu = nullptr;
  m_GpuOwner = nullptr;
  m_GpuStale = true;
}

uint64_t Texture::UploadCount() { return g_Uploads; }

void Texture::ReleaseAllGPU() {
  for (Texture* t : LiveTextures()) t->DropGPU();
  DestroyRetiredGPU();
}

void Texture::DestroyRetiredGPU() {
  // Only textures of the application's current renderer are ever retired; SDL destroys the
  // rest with their renderer.
  SDL_Renderer* current = Application::Instance().renderer();
  for (auto [t, owner] : RetiredGPU())
    if (owner == current) SDL_DestroyTexture(t);
  RetiredGPU().clear();
}

namespace texture_registry {
uint64_t GpuSerial(const Texture* t) {
  auto it = GpuSerials().find(t);
  return it == GpuSerials().end() ? 0 : it->second;
}
void NoteGpuChange(const Texture* t) { GpuSerials()[t] = ++g_GpuSerial; }
void ForgetGpu(const Texture* t) { GpuSerials().erase(t); }
}  // namespace texture_registry

}  // namespace engine
