/*
 * Finds the format and pixel size of a PNG or JPEG from its leading structure, without decoding
 * pixels. SniffImage tries PngSize, then JpegSize, and holds the result of whichever matched
 * against the size limits. Both parsers check the remaining length before they read and set the
 * size only on success. When only the limits fail, the kind and size found stay in the outputs.
 */
#include "engine/render/ImageSniff.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {
uint32_t Be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

bool PngSize(const uint8_t* p, std::size_t n, int& w, int& h) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // IHDR must be the first chunk: its type is at 12, width at 16 and height at 20, so 24 bytes
  // hold all that is read.
  if (n < 24 || std::memcmp(p, sig, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) return false;
  const uint32_t uw = Be32(p + 16), uh = Be32(p + 20);
  if (uw > 0x7fffffff || uh > 0x7fffffff) return false;
  w = static_cast<int>(uw);
  h = static_cast<int>(uh);
  return true;
}

// Walks the marker segments up to the first start-of-frame, which holds the size.
bool JpegSize(const uint8_t* p, std::size_t n, int& w, int& h) {
  if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
  std::size_t i = 2;
  while (i + 4 <= n) {
    if (p[i] != 0xFF) return false;
    const uint8_t m = p[i + 1];
    if (m == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (m == 0xD8 || (m >= 0xD0 && m <= 0xD7) || m == 0x01) {  // no length
      i += 2;
      continue;
    }
    const uint16_t len = Be16(p + i + 2);
    if (len < 2) return false;
    // C4, C8 and CC fall inside the range of frame markers but do not start a frame.
    const bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
    if (sof) {
      // Counted from the 0xFF byte, height is at 5 and width at 7, so the frame header needs 9
      // bytes.
      if (i + 9 > n) return false;
      h = Be16(p + i + 5);
      w = Be16(p + i + 7);
      return true;
    }
    if (m == 0xD9 || m == 0xDA) return false;  // end or scan data before any frame header
    // The length includes its own two bytes but not the marker: from offset 2 with length 16, the
    // next marker is at 20.
    i += 2 + len;
  }
  return false;
}
}  // namespace

bool SniffImage(const void* data, std::size_t size, ImageKind& kind, int& width, int& height,
                std::string& error) {
  const auto* p = static_cast<const uint8_t*>(data);
  kind = ImageKind::Unknown;
  width = height = 0;
  if (!p || size == 0) {
    error = "no image data";
    return false;
  }
  if (PngSize(p, size, width, height))
    kind = ImageKind::Png;
  else if (JpegSize(p, size, width, height))
    kind = ImageKind::Jpeg;
  else {
    error = "not a PNG or JPEG image";
    return false;
  }
  // The product is taken as long long. 8192x2048 meets the pixel limit exactly and passes;
  // 8192x2049 does not.
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
      static_cast<long long>(width) * height > kMaxImagePixels) {
    error = "image of " + std::to_string(width) + "x" + std::to_string(height) +
            " pixels is outside the limits (" + std::to_string(kMaxImageSide) + " per side, " +
            std::to_string(kMaxImagePixels) + " in all)";
    return false;
  }
  return true;
}

}  // namespace engine
