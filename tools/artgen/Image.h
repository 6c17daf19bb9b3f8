#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/Color.h"

namespace artgen {

// A premultiplied-alpha float RGBA raster. Every drawing operation composites
// "over" what is already there, so layers are painted back to front like in a
// paint program.
class Image {
 public:
  Image() = default;
  Image(int width, int height);

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }

  // Premultiplied pixel access.
  float* At(int x, int y) { return &m_Pixels[(static_cast<size_t>(y) * m_Width + x) * 4]; }
  const float* At(int x, int y) const { return &m_Pixels[(static_cast<size_t>(y) * m_Width + x) * 4]; }

  void Clear(const Color& c);
  // Composites colour c with extra coverage cov (0..1) over pixel (x, y).
  void Blend(int x, int y, const Color& c, float cov);

  // Paints every pixel: shader(x + 0.5, y + 0.5) returns the colour, whose
  // alpha is the coverage. Pixel centres are passed so shapes are symmetric.
  void Paint(const std::function<Color(float x, float y)>& shader);

  // Composites another image over this one at an offset, with an opacity.
  void Draw(const Image& src, int dx, int dy, float opacity = 1.0f);
  // Composites a scaled copy (bilinear, premultiplied) of src into the
  // rectangle.
  void DrawScaled(const Image& src, float dx, float dy, float dw, float dh, float opacity = 1.0f);
  // Multiplies the colour of every pixel by tint (as a renderer tint would).
  Image Tinted(const Color& tint) const;

  // Three box passes, close to a Gaussian of that radius.
  void Blur(float radius);
  // The alpha channel as an image of colour c (for shadows and glows).
  Image Silhouette(const Color& c) const;
  // Alpha of each pixel (premultiplied coverage).
  float Alpha(int x, int y) const { return At(x, y)[3]; }

  // 8-bit straight RGBA rows, rounded.
  std::vector<unsigned char> ToRgba8(bool dither = false) const;
  // 8-bit grey from the red channel, for single-channel textures.
  std::vector<unsigned char> ToGray8() const;

 private:
  void BoxBlurH(int r);
  void BoxBlurV(int r);

  int m_Width = 0;
  int m_Height = 0;
  std::vector<float> m_Pixels;
};

// Writers. Both fail with a message naming the path; they write to a temporary
// file and rename it into place so a failed run never leaves half a file.
// `dither` adds a fixed ordered dither before rounding: smooth full-screen
// gradients then show no bands, at the price of a larger file.
void SavePng(const Image& img, const std::string& path, bool dither = false);
void SaveJpegGray(const Image& img, const std::string& path, int quality);

}  // namespace artgen
