#pragma once
// Decoding PNG and JPEG into SDL surfaces, and reading a surface's pixels as RGBA32 rows a
// band at a time without a second whole copy of the image.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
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

// RGBA32 rows of a PNG decoded as they are asked for, so that no whole decoded copy of the
// image is ever held: bands must be asked for top to bottom, each starting at or after the
// end of the one before. A non-interlaced PNG of the given size only (Open says no to the
// rest, which decode whole). A body that breaks off reads as transparent from there on, and
// Failed() names the fault.
class PngRows {
 public:
  PngRows();
  ~PngRows();
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  bool Open(const void* data, std::size_t size, int width, int height);
  const uint8_t* Band(int y, int rows, int* pitch);
  // Every row decoded into `out` (width * height * 4 bytes).
  void ReadAll(uint8_t* out);
  bool Failed() const { return !m_Error.empty(); }
  const std::string& Error() const { return m_Error; }

  struct Decoder;

 private:
  void ReadRows(uint8_t* out, int rows, std::size_t pitch);
  std::unique_ptr<Decoder> m_Png;
  int m_Width = 0;
  int m_Height = 0;
  int m_NextRow = 0;
  std::vector<uint8_t> m_Band;
  std::string m_Error;
};

// PNG or JPEG bytes of a known size straight into RGBA32 rows (`out` is resized): PNG rows
// are decoded into place, anything else goes through a decoded surface. False with the
// reason in `why`.
bool DecodeRgba(const void* data, std::size_t size, int width, int height, std::vector<uint8_t>& out,
                std::string& why);

}  // namespace engine
