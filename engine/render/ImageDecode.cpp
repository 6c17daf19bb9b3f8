#include "engine/render/ImageDecode.h"

#include <SDL_image.h>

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
  if (!ReadImageHeader(data, size, kind, width, height, why)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* s = rw ? IMG_LoadTyped_RW(rw, 1, kind == ImageKind::Png ? "PNG" : "JPG") : nullptr;
  if (!s) why = std::string("not a PNG or JPEG image: ") + IMG_GetError();
  return s;
}

SurfaceRows::SurfaceRows(SDL_Surface* s) : m_Surface(s) {
  // Palette and colour-key images cannot be converted a band at a time.
  if (m_Surface->format->palette || SDL_HasColorKey(m_Surface)) {
    m_Converted = SDL_ConvertSurfaceFormat(m_Surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (m_Converted) m_Surface = m_Converted;
  }
  SDL_LockSurface(m_Surface);
}

SurfaceRows::~SurfaceRows() {
  SDL_UnlockSurface(m_Surface);
  if (m_Converted) SDL_FreeSurface(m_Converted);
}

const uint8_t* SurfaceRows::Band(int y, int rows, int* pitch) {
  const auto* base =
      static_cast<const uint8_t*>(m_Surface->pixels) + static_cast<size_t>(y) * m_Surface->pitch;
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
