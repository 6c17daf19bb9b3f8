/*
 * Turns PNG or JPEG bytes into RGBA32 pixels, either whole or a band of rows at a time. DecodeRgba
 * checks the header against the expected size, then tries PngRows, which drives libpng row by row,
 * and otherwise loads a surface through SDL_image and reads it with SurfaceRows. PngRows can only
 * move forward through the image and counts its position in m_NextRow. Errors inside libpng leave
 * by a long jump, so the functions that call setjmp hold only plain data.
 */
#include "engine/render/ImageDecode.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {

bool ReadImageHeader(const void* data, std::size_t size, ImageKind& kind, int& width, int& height,
                     std::string& why) {
  if (!data || size == 0) {
    why = "no image bytes";
    return false;
  }
  return SniffImage(data, size, kind, width, height, why);
}

SDL_Surface* DecodeSurface(const void* data, std::size_t size, std::string& why) {
  ImageKind kind;
  int width = 0, height = 0;
  // Reading the header first applies the size limits before SDL_image allocates any pixels, and
  // tells it which loader to use.
  if (!ReadImageHeader(data, size, kind, width, height, why)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // The 1 hands the stream to SDL_image, which closes it whether or not loading succeeds.
  SDL_Surface* s = rw ? IMG_LoadTyped_RW(rw, 1, kind == ImageKind::Png ? "PNG" : "JPG") : nullptr;
  if (!s) why = std::string("not a PNG or JPEG image: ") + IMG_GetError();
  return s;
}

// The surface must not be null and stays the caller's: it has to outlive this object, and only a
// converted copy is freed here.
SurfaceRows::SurfaceRows(SDL_Surface* s) : m_Surface(s) {
  // Palette and colour-key images cannot be converted a band at a time.
  if (m_Surface->format->palette || SDL_HasColorKey(m_Surface)) {
    m_Converted = SDL_ConvertSurfaceFormat(m_Surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (m_Converted) m_Surface = m_Converted;
  }
  SDL_LockSurface(m_Surface);
}

SurfaceRows::~SurfaceRows() {
  // Unlocks whichever surface the constructor locked, which is the converted one if it exists, so
  // this must come before the free.
  SDL_UnlockSurface(m_Surface);
  if (m_Converted) SDL_FreeSurface(m_Converted);
}

// The rows asked for must lie inside the surface; nothing here checks them.
const uint8_t* SurfaceRows::Band(int y, int rows, int* pitch) {
  const auto* base =
      static_cast<const uint8_t*>(m_Surface->pixels) + static_cast<size_t>(y) * m_Surface->pitch;
  // The pointer leads straight into the surface, so the pitch is the surface's own and may be more
  // than width * 4.
  if (m_Surface->format->format == SDL_PIXELFORMAT_RGBA32) {
    *pitch = m_Surface->pitch;
    return base;
  }
  const int w = m_Surface->w;
  m_Band.resize(static_cast<size_t>(w) * rows * 4);
  SDL_ConvertPixels(w, rows, m_Surface->format->format, base, m_Surface->pitch, SDL_PIXELFORMAT_RGBA32,
                    m_Band.data(), w * 4);
  *pitch = w * 4;
  return m_Band.data();
}

}  // namespace engine

// ---- PNG rows ----

namespace engine {

// Passed to libpng as the user pointer of its callbacks, so it must stay at the same address while
// `png` exists. `at` is the read position and does not go beyond `size`.
struct PngRows::Decoder {
  const uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t at = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  char error[160] = {};
};

namespace {
void PngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* d = static_cast<PngRows::Decoder*>(png_get_io_ptr(png));
  // Compares with what is left rather than adding to the position, which could overflow. With 100
  // bytes and `at` 90, a request for 20 exceeds the 10 left, and png_error does not return.
  if (n > d->size - d->at) png_error(png, "the image data ends early");
  std::memcpy(out, d->data + d->at, n);
  d->at += n;
}
// libpng requires that its error handler does not return. The message is copied, cut to fit the
// buffer, before the jump to the most recent setjmp.
void PngError(png_structp png, png_const_charp message) {
  auto* d = static_cast<PngRows::Decoder*>(png_get_error_ptr(png));
  std::snprintf(d->error, sizeof d->error, "%s", message ? message : "broken PNG");
  png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

// The libpng calls that may jump back on an error, kept apart from anything with a
// destructor. Each returns false after an error (its message in d->error).
bool PngBegin(PngRows::Decoder* d, int width, int height) {
  if (setjmp(png_jmpbuf(d->png))) return false;
  png_set_read_fn(d->png, d, &PngRead);
  png_read_info(d->png, d->info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(d->png, d->info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
  // Callers size their buffers from `width` and `height`, so a different size must be refused
  // before a row is written.
  if (static_cast<int>(w) != width || static_cast<int>(h) != height) {
    std::snprintf(d->error, sizeof d->error, "its size differs from its header");
    return false;
  }
  if (interlace != PNG_INTERLACE_NONE) {
    std::snprintf(d->error, sizeof d->error, "interlaced");
    return false;
  }
  // To 8-bit RGBA whatever the stored kind, as SDL_image reads them.
  png_set_strip_16(d->png);
  png_set_packing(d->png);
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(d->png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(d->png);
  if (png_get_valid(d->png, d->info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(d->png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(d->png);
  // Adds an opaque alpha byte to images that have none; alpha that was stored or made from tRNS is
  // kept.
  png_set_filler(d->png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(d->png, d->info);
  // png_read_row writes this many bytes without knowing the size of the buffer, so a row 100
  // pixels wide must come to exactly 400.
  if (png_get_rowbytes(d->png, d->info) != static_cast<png_size_t>(width) * 4) {
    std::snprintf(d->error, sizeof d->error, "unexpected row layout");
    return false;
  }
  return true;
}

bool PngReadRows(PngRows::Decoder* d, uint8_t* out, int rows, std::size_t pitch) {
  // Set again on each call, because the jump point made in PngBegin died when that function
  // returned.
  if (setjmp(png_jmpbuf(d->png))) return false;
  for (int i = 0; i < rows; ++i) png_read_row(d->png, out + static_cast<std::size_t>(i) * pitch, nullptr);
  return true;
}
}  // namespace

PngRows::PngRows() = default;

PngRows::~PngRows() {
  if (m_Png && m_Png->png) png_destroy_read_struct(&m_Png->png, &m_Png->info, nullptr);
}

// The bytes are not copied and must stay valid until the last row is read. A refusal also sets
// m_Error, so Failed() is true afterwards.
bool PngRows::Open(const void* data, std::size_t size, int width, int height) {
  m_Png = std::make_unique<Decoder>();
  m_Png->data = static_cast<const uint8_t*>(data);
  m_Png->size = size;
  m_Png->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, m_Png.get(), &PngError, &PngWarning);
  if (m_Png->png) m_Png->info = png_create_info_struct(m_Png->png);
  if (!m_Png->png || !m_Png->info || !PngBegin(m_Png.get(), width, height)) {
    m_Error = m_Png->error[0] ? m_Png->error : "cannot start the PNG decoder";
    return false;
  }
  m_Width = width;
  m_Height = height;
  return true;
}

// A fault clears the entire batch asked for: if the sixth of 16 rows breaks, all 16 become zero.
// m_NextRow advances even then, which lets the skipping loop in Band come to an end.
void PngRows::ReadRows(uint8_t* out, int rows, std::size_t pitch) {
  if (!Failed() && !PngReadRows(m_Png.get(), out, rows, pitch)) {
    m_Error = m_Png->error[0] ? m_Png->error : "broken PNG";
    // The rows from the one that broke off on read as transparent.
    for (int i = 0; i < rows; ++i) std::memset(out + static_cast<std::size_t>(i) * pitch, 0, m_Width * 4);
  } else if (Failed()) {
    for (int i = 0; i < rows; ++i) std::memset(out + static_cast<std::size_t>(i) * pitch, 0, m_Width * 4);
  }
  m_NextRow += rows;
}

// Calling Band(40, 16) on a fresh image decodes and drops 16, 16 and 8 rows, then returns rows 40
// to 55. `rows` must be at least 1, since skipping advances by that many. The buffer is reused, so
// the pointer holds only until the next call.
const uint8_t* PngRows::Band(int y, int rows, int* pitch) {
  const std::size_t rowBytes = static_cast<std::size_t>(m_Width) * 4;
  m_Band.resize(rowBytes * std::max(1, rows));
  *pitch = static_cast<int>(rowBytes);
  if (y < m_NextRow) {  // rows already passed cannot be read again
    if (m_Error.empty()) m_Error = "rows asked for out of order";
    std::fill(m_Band.begin(), m_Band.end(), 0);
    return m_Band.data();
  }
  // Rows skipped over are decoded and dropped: PNG rows depend on the ones above.
  while (m_NextRow < y) ReadRows(m_Band.data(), std::min(rows, y - m_NextRow), rowBytes);
  ReadRows(m_Band.data(), std::min(rows, m_Height - m_NextRow), rowBytes);
  return m_Band.data();
}

void PngRows::ReadAll(uint8_t* out) {
  const std::size_t rowBytes = static_cast<std::size_t>(m_Width) * 4;
  ReadRows(out, m_Height - m_NextRow, rowBytes);
}

bool DecodeRgba(const void* data, std::size_t size, int width, int height, std::vector<uint8_t>& out,
                std::string& why) {
  ImageKind kind;
  int w = 0, h = 0;
  if (!ReadImageHeader(data, size, kind, w, h, why)) return false;
  if (w != width || h != height) {
    why = "its size differs from its header";
    return false;
  }
  if (kind == ImageKind::Png) {
    PngRows rows;
    // Only a refused Open goes on to the surface path. Once rows are being read, a fault ends the
    // call with false.
    if (rows.Open(data, size, width, height)) {
      out.resize(static_cast<std::size_t>(width) * height * 4);
      rows.ReadAll(out.data());
      if (!rows.Failed()) return true;
      why = rows.Error();
      return false;
    }
    // Interlaced images decode whole below; a broken one fails there too.
  }
  SDL_Surface* s = DecodeSurface(data, size, why);
  if (!s) return false;
  bool ok = s->w == width && s->h == height;
  if (!ok) why = "its size differs from its header";
  if (ok) {
    SurfaceRows rows(s);
    out.resize(static_cast<std::size_t>(width) * height * 4);
    int pitch = 0;
    // Bands of about 1 MiB: a width of 1000 takes 4000 bytes a row, so 262 rows fit, and a height
    // of 600 is read as 262, 262 and 76. At least one row is taken however wide the image is.
    const int bandRows = std::max(1, (1 << 20) / (width * 4));
    for (int y = 0; y < height; y += bandRows) {
      const int n = std::min(bandRows, height - y);
      const uint8_t* src = rows.Band(y, n, &pitch);
      for (int i = 0; i < n; ++i)
        std::memcpy(out.data() + static_cast<std::size_t>(y + i) * width * 4,
                    src + static_cast<std::size_t>(i) * pitch, static_cast<std::size_t>(width) * 4);
    }
  }
  // `rows` has gone out of scope by now and unlocked the surface, which must happen before it is
  // freed.
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
