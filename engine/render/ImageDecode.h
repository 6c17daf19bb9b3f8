#pragma once
// Decoding PNG and JPEG into SDL surfaces, and reading a surface's pixels as RGBA32 rows a
// band at a time without a second whole copy of the image.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ImageSniff.h"

namespace engine {

// The kind and size from the header of PNG or JPEG bytes (SniffImage, after a check for no
// bytes at all); false with the reason in `why`.
bool ReadImageHeader(const void* data, std::size_t size, ImageKind& kind, int& width, int& height,
                     std::string& why);

// PNG or JPEG bytes (their header read first) to a surface in whatever format the
// decoder chose; null with a reason in `why`. The caller frees the surface.
SDL_Surface* DecodeSurface(const void* data, std::size_t size, std::string& why);

// RGBA32 rows of a decoded surface: read in place when the decoder made RGBA32, converted
// into a band-sized buffer otherwise.
class SurfaceRows {
 public:
  explicit SurfaceRows(SDL_Surface* s);
  ~SurfaceRows();
  SurfaceRows(const SurfaceRows&) = delete;
  SurfaceRows& operator=(const SurfaceRows&) = delete;

  // `rows` rows from row y; *pitch is the distance between them in bytes. Valid until the
  // next call.
  const uint8_t* Band(int y, int rows, int* pitch);

 private:
  SDL_Surface* m_Surface;
  SDL_Surface* m_Converted = nullptr;
  std::vector<uint8_t> m_Band;
};

}  // namespace engine
