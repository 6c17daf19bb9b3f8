#include "engine/render/Texture.h"
#include "engine/render/ImageSniff.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_set>

#include "engine/core/Application.h"
#include "engine/core/Console.h"

namespace engine {

namespace {
std::unordered_set<Texture*>& LiveTextures() {
  static std::unordered_set<Texture*> s;
  return s;
}
uint64_t g_Uploads = 0;
uint64_t g_Frame = 1;
size_t g_StreamingBudget = Texture::kDefaultStreamingBudget;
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

size_t GpuBytes(SDL_Texture* t) {
  if (!t) return 0;
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  return static_cast<size_t>(w) * h * 4;
}
uint8_t To8(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

Texture::Texture(int width, int height)
    : m_Width(std::max(1, width)), m_Height(std::max(1, height)),
      m_Pixels(static_cast<size_t>(m_Width) * m_Height * 4, 0) {
  LiveTextures().insert(this);
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : m_Width(width), m_Height(height), m_Pixels(std::move(rgba)) {
  LiveTextures().insert(this);
}

Texture::~Texture() {
  DropGPU();
  LiveTextures().erase(this);
}

std::shared_ptr<Texture> Texture::Create(int width, int height) { return std::make_shared<Texture>(width, height); }

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (width < 1 || height < 1 || rgba.size() != static_cast<size_t>(width) * height * 4) return nullptr;
  return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  if (surface->w > 0 && surface->h > 0 && !surface->format->palette && !SDL_HasColorKey(surface)) {
    // Straight into the texture's buffer: a converted surface in between would be one more
    // full copy of the image alive at once.
    std::vector<uint8_t> px(static_cast<size_t>(surface->w) * surface->h * 4);
    SDL_LockSurface(surface);
    const int rc = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                                     SDL_PIXELFORMAT_RGBA32, px.data(), surface->w * 4);
    SDL_UnlockSurface(surface);
    if (rc == 0) return FromPixels(surface->w, surface->h, std::move(px));
  }
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!conv) return nullptr;
  std::vector<uint8_t> px(static_cast<size_t>(conv->w) * conv->h * 4);
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y)
    std::memcpy(px.data() + static_cast<size_t>(y) * conv->w * 4, static_cast<uint8_t*>(conv->pixels) + y * conv->pitch,
                static_cast<size_t>(conv->w) * 4);
  SDL_UnlockSurface(conv);
  auto t = FromPixels(conv->w, conv->h, std::move(px));
  SDL_FreeSurface(conv);
  return t;
}

namespace {
// PNG or JPEG bytes to an SDL surface in whatever format the decoder chose.
SDL_Surface* DecodeSurface(const void* data, std::size_t size, std::string& why) {
  if (!data || size == 0) {
    why = "no image bytes";
    return nullptr;
  }
  ImageKind kind;
  int width = 0, height = 0;
  if (!SniffImage(data, size, kind, width, height, why)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* s = rw ? IMG_LoadTyped_RW(rw, 1, kind == ImageKind::Png ? "PNG" : "JPG") : nullptr;
  if (!s) why = std::string("not a PNG or JPEG image: ") + IMG_GetError();
  return s;
}

// RGBA32 rows of a decoded surface, a band at a time: read in place when the decoder made
// RGBA32, converted into a band-sized buffer otherwise (never a second whole image).
class SurfaceRows {
 public:
  explicit SurfaceRows(SDL_Surface* s) : m_Surface(s) {
    if (m_Surface->format->palette || SDL_HasColorKey(m_Surface)) {
      m_Converted = SDL_ConvertSurfaceFormat(m_Surface, SDL_PIXELFORMAT_RGBA32, 0);
      if (m_Converted) m_Surface = m_Converted;
    }
    SDL_LockSurface(m_Surface);
  }
  ~SurfaceRows() {
    SDL_UnlockSurface(m_Surface);
    if (m_Converted) SDL_FreeSurface(m_Converted);
  }
  SurfaceRows(const SurfaceRows&) = delete;
  SurfaceRows& operator=(const SurfaceRows&) = delete;

  // `rows` rows from row y; *pitch is the distance between them in bytes.
  const uint8_t* Band(int y, int rows, int* pitch) {
    const auto* base = static_cast<const uint8_t*>(m_Surface->pixels) + static_cast<size_t>(y) * m_Surface->pitch;
    if (m_Surface->format->format == SDL_PIXELFORMAT_RGBA32) {
      *pitch = m_Surface->pitch;
      return base;
    }
    const int w = m_Surface->w;
    m_Band.resize(static_cast<size_t>(w) * rows * 4);
    SDL_ConvertPixels(w, rows, m_Surface->format->format, base, m_Surface->pitch, SDL_PIXELFORMAT_RGBA32, m_Band.data(),
                      w * 4);
    *pitch = w * 4;
    return m_Band.data();
  }

 private:
  SDL_Surface* m_Surface;
  SDL_Surface* m_Converted = nullptr;
  std::vector<uint8_t> m_Band;
};
}  // namespace

std::shared_ptr<Texture> Texture::Decode(const void* data, std::size_t size, std::string* error) {
  std::string why;
  SDL_Surface* s = DecodeSurface(data, size, why);
  if (!s) {
    if (error) *error = why;
    return nullptr;
  }
  auto t = FromSurface(s);
  SDL_FreeSurface(s);
  if (!t && error) *error = "cannot convert the decoded image";
  if (t) {
    const auto* p = static_cast<const uint8_t*>(data);
    t->m_Source = std::make_shared<const std::vector<uint8_t>>(p, p + size);
  }
  return t;
}

std::shared_ptr<Texture> Texture::DecodeLater(const void* data, std::size_t size, std::string* error) {
  if (!data || size == 0) {
    if (error) *error = "no image bytes";
    return nullptr;
  }
  ImageKind kind;
  int width = 0, height = 0;
  std::string why;
  if (!SniffImage(data, size, kind, width, height, why)) {
    if (error) *error = why;
    return nullptr;
  }
  auto t = std::make_shared<Texture>(width, height, std::vector<uint8_t>());
  const auto* p = static_cast<const uint8_t*>(data);
  t->m_Source = std::make_shared<const std::vector<uint8_t>>(p, p + size);
  return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return nullptr;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  auto t = Decode(bytes.data(), bytes.size(), &why);
  if (!t && error) *error = path + ": " + why;
  return t;
}

void Texture::SetFilterMode(TextureFilter f) {
  m_Filter = f;
  if (m_Gpu) SDL_SetTextureScaleMode(m_Gpu, f == TextureFilter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

const std::vector<uint8_t>& Texture::Pixels(bool keep) const {
  if (keep) m_KeepPixels = true;
  const size_t want = static_cast<size_t>(m_Width) * m_Height * 4;
  if (m_Pixels.size() == want) return m_Pixels;
  std::shared_ptr<Texture> again;
  std::string why;
  if (m_Source) again = Decode(m_Source->data(), m_Source->size(), &why);
  if (again && again->m_Width == m_Width && again->m_Height == m_Height) {
    m_Pixels = std::move(again->m_Pixels);
  } else {
    // Only an image loaded with DecodeLater can get here: its header promised more than its
    // body holds. It stays transparent, and is never read out of range.
    if (m_Source && !m_DecodeFailed)
      Console::Error("texture " + (m_Name.empty() ? std::string("(unnamed)") : m_Name) + ": cannot decode the image: " +
                     (again ? std::string("its size differs from its header") : why));
    m_DecodeFailed = true;
    m_Pixels.assign(want, 0);
    m_Source.reset();
  }
  return m_Pixels;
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
  const auto& old = Pixels(true);
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4, 0);
  const int rows = std::min(height, m_Height), rowBytes = std::min(width, m_Width) * 4;
  for (int y = 0; y < rows; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * width * 4], &old[static_cast<size_t>(y) * m_Width * 4], rowBytes);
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
    m_Dirty = r;
  } else {
    SDL_UnionRect(&m_Dirty, &r, &m_Dirty);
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
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(Pixels(true).data()), m_Width, m_Height, 32, m_Width * 4,
                                            SDL_PIXELFORMAT_RGBA32);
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
  m_LastDrawFrame = g_Frame;
  if (m_Gpu && m_GpuOwner != renderer) DropGPU();
  const int level = Streamable() ? m_WantLevel : 0;
  // A batch not yet flushed may still point at the old copy.
  if (m_Gpu && level != m_GpuLevel) DropGPU(true);
  if (!m_Gpu) {
    m_GpuLevel = level;
    // ARGB8888 is what window surfaces use: the software renderer then takes its fast
    // blitters instead of converting every pixel on every draw.
    m_Gpu = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, gpuWidth(), gpuHeight());
    if (!m_Gpu) return nullptr;
    m_GpuOwner = renderer;
    SDL_SetTextureBlendMode(m_Gpu, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(m_Gpu, m_Filter == TextureFilter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    m_GpuStale = true;
    m_Dirty = {0, 0, 0, 0};  // a new GPU texture holds nothing yet: upload all of it
  }
  if (m_GpuStale) {
    SDL_Surface* decoded = nullptr;
    if (m_Pixels.empty() && m_Source && !m_KeepPixels) {
      // Only the GPU copy wants these pixels: upload straight from the decoder's surface.
      std::string why;
      decoded = DecodeSurface(m_Source->data(), m_Source->size(), why);
      if (decoded && (decoded->w != m_Width || decoded->h != m_Height)) {
        SDL_FreeSurface(decoded);
        decoded = nullptr;
      }
    }
    const SDL_Rect all{0, 0, m_Width, m_Height};
    if (decoded) {
      SurfaceRows rows(decoded);
      auto band = [&](int y, int n, int* pitch) { return rows.Band(y, n, pitch); };
      if (m_GpuLevel > 0)
        UploadReduced(band);
      else
        Upload(all, band);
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
        Upload(m_Dirty.w > 0 ? m_Dirty : all, band);
    }
    if (decoded) SDL_FreeSurface(decoded);
    m_Dirty = {0, 0, 0, 0};
    m_GpuStale = false;
    ++g_Uploads;
    // The GPU copy is all the drawing needs; the encoded image can rebuild the rest.
    if (m_Source && !m_KeepPixels) std::vector<uint8_t>().swap(m_Pixels);
  }
  return m_Gpu;
}

bool Texture::Streamable() const {
  // Small images are not worth a second decode; point-filtered ones are drawn texel-exact.
  return m_Source && !m_KeepPixels && m_Filter == TextureFilter::Bilinear && std::min(m_Width, m_Height) >= 64;
}

int Texture::LevelForDensity(float density) {
  constexpr float kMaxMagnification = 1.25f;
  if (!(density > 0)) return kMaxStreamLevel;
  int level = 0;
  while (level < kMaxStreamLevel && density * float(2 << level) <= kMaxMagnification) ++level;
  return level;
}

void Texture::NoteDrawDensity(float outputPixelsPerTexel) {
  m_LastDrawFrame = g_Frame;
  if (!Streamable()) return;
  int level = LevelForDensity(outputPixelsPerTexel);
  while (level > 0 && std::min(LevelSize(m_Width, level), LevelSize(m_Height, level)) < 16) --level;
  if (m_WindowNeed < 0 || g_Frame - m_WindowStart >= kStreamWindowFrames) {
    if (m_WindowNeed >= 0) m_HoldLevel = m_WindowNeed;
    m_WindowNeed = level;
    m_WindowStart = g_Frame;
  } else {
    m_WindowNeed = std::min(m_WindowNeed, level);
  }
  m_WantLevel = std::min(m_HoldLevel, m_WindowNeed);
}

void Texture::SetStreamingBudget(size_t bytes) { g_StreamingBudget = bytes; }
size_t Texture::StreamingBudget() { return g_StreamingBudget; }

void Texture::EndFrame() {
  ++g_Frame;
  if (g_Frame % 30 != 0) return;
  size_t held = ResidentBytes();
  if (held <= g_StreamingBudget) return;
  // Over budget: undrawn copies go, the longest undrawn first. They come back from their
  // encoded images when drawn again, at the price of a decode on that frame.
  std::vector<Texture*> idle;
  for (Texture* t : LiveTextures())
    if (t->m_Gpu && t->Streamable() && g_Frame - t->m_LastDrawFrame >= kStreamReleaseFrames) idle.push_back(t);
  std::sort(idle.begin(), idle.end(), [](const Texture* a, const Texture* b) { return a->m_LastDrawFrame < b->m_LastDrawFrame; });
  for (Texture* t : idle) {
    if (held <= g_StreamingBudget) break;
    held -= std::min(held, GpuBytes(t->m_Gpu));
    t->DropGPU(true);
    t->m_WindowNeed = -1;
    t->m_HoldLevel = kMaxStreamLevel;
  }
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
        argb[static_cast<size_t>(oy) * w + ox] = (outA << 24) | (outR << 16) | (outG << 8) | outB;
      }
    }
    const SDL_Rect band{0, y0, w, rows};
    SDL_UpdateTexture(m_Gpu, &band, argb.data(), w * 4);
  }
}

void Texture::Upload(const SDL_Rect& r, const RowSource& source) {
  // Converted a band of rows at a time: a whole page at once would double its memory.
  const int bandRows = std::max(1, (1 << 20) / (r.w * 4));
  std::vector<uint8_t> argb(static_cast<size_t>(r.w) * std::min(bandRows, r.h) * 4);
  for (int y = r.y; y < r.y + r.h; y += bandRows) {
    const SDL_Rect band{r.x, y, r.w, std::min(bandRows, r.y + r.h - y)};
    int pitch = 0;
    const uint8_t* px = source(band.y, band.h, &pitch) + static_cast<size_t>(band.x) * 4;
    SDL_ConvertPixels(band.w, band.h, SDL_PIXELFORMAT_RGBA32, px, pitch, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                      band.w * 4);
    SDL_UpdateTexture(m_Gpu, &band, argb.data(), band.w * 4);
  }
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

size_t Texture::ResidentBytes() {
  size_t sum = 0;
  for (const Texture* t : LiveTextures()) sum += t->m_Pixels.capacity() + GpuBytes(t->m_Gpu);
  return sum;
}

std::vector<Texture::Residency> Texture::Census() {
  std::vector<Residency> out;
  out.reserve(LiveTextures().size());
  for (const Texture* t : LiveTextures()) {
    Residency r;
    r.name = t->m_Name;
    r.width = t->m_Width;
    r.height = t->m_Height;
    r.cpuBytes = t->m_Pixels.capacity();
    r.gpuBytes = GpuBytes(t->m_Gpu);
    r.sourceBytes = t->m_Source ? t->m_Source->size() : 0;
    out.push_back(std::move(r));
  }
  std::sort(out.begin(), out.end(), [](const Residency& a, const Residency& b) { return a.name < b.name; });
  return out;
}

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

}  // namespace engine
