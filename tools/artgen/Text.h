#pragma once

#include <string>
#include <vector>

namespace artgen {

// A single-channel raster: text coverage or a signed distance field.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<float> values;

  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
      return 0.0f;
    }
    return values[static_cast<size_t>(y) * width + x];
  }
  // Bilinear sample with pixel centres at +0.5; outside reads `outside`.
  float Sample(float x, float y, float outside) const;
};

// A TrueType face found through fontconfig by family name. The family must
// match exactly: a silent fallback to another face would change the art from
// machine to machine.
class Font {
 public:
  Font(const std::string& family, bool bold);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Coverage of the text at the given pixel height (ascent + descent), with
  // `pad` empty pixels on every side. `tracking` adds space between glyphs, in
  // pixels.
  Mask Render(const std::string& utf8, float pixelHeight, int pad, float tracking = 0) const;
  const std::string& Path() const { return m_Path; }

 private:
  std::string m_Path;
  std::vector<unsigned char> m_Data;
  struct Info;
  Info* m_Info = nullptr;
};

// Signed distance (pixels, negative inside) of the shape whose coverage is
// `mask`.
Mask DistanceField(const Mask& mask);

}  // namespace artgen
