/*
 * Composites float layers and encodes the result as PNG or JPEG. The drawing calls take straight
 * colours or premultiplied images and blend them into m_Pixels, which stays premultiplied
 * throughout; Tinted and Silhouette return new images instead. Straight colour comes back only in
 * ToRgba8, which divides by alpha. The save functions convert to 8 bits, have stb encode into
 * memory through AppendBytes, and call WriteFileAtomic last, so an encoding failure leaves the
 * target file untouched.
 */
#include "tools/artgen/Image.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "tools/artgen/FileOut.h"

namespace {

// zlib at its strongest instead of stb's own deflate: the committed PNGs stay
// small.
unsigned char* ZlibCompress(unsigned char* data, int dataLen, int* outLen, int /*quality*/) {
  // The bound is the worst-case compressed size, so the buffer cannot be too small; compress2 then
  // replaces it with the actual length.
  uLongf bound = compressBound(static_cast<uLong>(dataLen));
  // stb releases the returned buffer with free() by default, so it has to come from malloc.
  auto* out = static_cast<unsigned char*>(std::malloc(bound));
  if (!out) {
    return nullptr;
  }
  if (compress2(out, &bound, data, static_cast<uLong>(dataLen), Z_BEST_COMPRESSION) != Z_OK) {
    std::free(out);
    // stb treats a null result as a failed encode, which SavePng turns into an exception.
    return nullptr;
  }
  *outLen = static_cast<int>(bound);
  return out;
}

}  // namespace

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
// Must be defined before the include below, because the implementation is expanded there.
#define STBIW_ZLIB_COMPRESS ZlibCompress
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace artgen {

// Starts fully transparent. The cast comes before the multiplication so that a large image does
// not overflow int.
Image::Image(int width, int height)
    : m_Width(width), m_Height(height), m_Pixels(static_cast<size_t>(width) * height * 4, 0.0f) {}

// Overwrites pixels instead of compositing, and premultiplies the straight colour it is given.
void Image::Clear(const Color& c) {
  for (size_t i = 0; i < m_Pixels.size(); i += 4) {
    m_Pixels[i] = c.r * c.a;
    m_Pixels[i + 1] = c.g * c.a;
    m_Pixels[i + 2] = c.b * c.a;
    m_Pixels[i + 3] = c.a;
  }
}

// Pixels outside the image are ignored, so callers need not clip. White at coverage 0.5 over
// opaque black gives a = 0.5, colour 0.5 and alpha 1.
void Image::Blend(int x, int y, const Color& c, float cov) {
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) {
    return;
  }
  float a = Clamp01(c.a * cov);
  if (a <= 0.0f) {
    return;
  }
  float* p = At(x, y);
  float k = 1.0f - a;
  p[0] = c.r * a + p[0] * k;
  p[1] = c.g * a + p[1] * k;
  p[2] = c.b * a + p[2] * k;
  p[3] = a + p[3] * k;
}

void Image::Paint(const std::function<Color(float x, float y)>& shader) {
  for (int y = 0; y < m_Height; ++y) {
    for (int x = 0; x < m_Width; ++x) {
      Color c = shader(x + 0.5f, y + 0.5f);
      if (c.a > 0.0f) {
        Blend(x, y, c, 1.0f);
      }
    }
  }
}

void Image::Draw(const Image& src, int dx, int dy, float opacity) {
  for (int y = 0; y < src.m_Height; ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= m_Height) {
      continue;
    }
    for (int x = 0; x < src.m_Width; ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= m_Width) {
        continue;
      }
      const float* s = src.At(x, y);
      float a = s[3] * opacity;
      if (a <= 0.0f) {
        continue;
      }
      float* p = At(tx, ty);
      float k = 1.0f - a;
      // The source is already premultiplied, so its colour is scaled by opacity alone; multiplying
      // by a would darken soft edges.
      p[0] = s[0] * opacity + p[0] * k;
      p[1] = s[1] * opacity + p[1] * k;
      p[2] = s[2] * opacity + p[2] * k;
      p[3] = a + p[3] * k;
    }
  }
}

// Maps each destination pixel back into src and averages bilinear samples there. dw and dh must be
// above zero, since both are divisors, and src must not be empty.
void Image::DrawScaled(const Image& src, float dx, float dy, float dw, float dh, float opacity) {
  int x0 = std::max(0, static_cast<int>(std::floor(dx)));
  int y0 = std::max(0, static_cast<int>(std::floor(dy)));
  int x1 = std::min(m_Width, static_cast<int>(std::ceil(dx + dw)));
  int y1 = std::min(m_Height, static_cast<int>(std::ceil(dy + dh)));
  float sx = src.m_Width / dw;
  float sy = src.m_Height / dh;
  // When shrinking, average a box of source pixels so small previews do not
  // alias.
  int boxX = std::max(1, static_cast<int>(sx));
  int boxY = std::max(1, static_cast<int>(sy));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // The half-pixel shifts line up pixel centres. Shrinking 200 pixels to 100 gives sx = 2 and
      // a box of 2; destination pixel 0 has u = 0.5, and its two samples land exactly on source
      // pixels 0 and 1.
      float u = (x + 0.5f - dx) * sx - 0.5f;
      float v = (y + 0.5f - dy) * sy - 0.5f;
      float acc[4] = {0, 0, 0, 0};
      int n = 0;
      for (int by = 0; by < boxY; ++by) {
        for (int bx = 0; bx < boxX; ++bx) {
          float uu = u + (bx - (boxX - 1) * 0.5f);
          float vv = v + (by - (boxY - 1) * 0.5f);
          // Floor, not a plain cast, because positions left of the first pixel centre are negative
          // and a cast would round them towards zero.
          int ix = static_cast<int>(std::floor(uu));
          int iy = static_cast<int>(std::floor(vv));
          float fx = uu - ix;
          float fy = vv - iy;
          for (int j = 0; j < 2; ++j) {
            for (int i = 0; i < 2; ++i) {
              // Repeats the border pixels, so the edges of the copy do not fade to transparent.
              int cx = std::clamp(ix + i, 0, src.m_Width - 1);
              int cy = std::clamp(iy + j, 0, src.m_Height - 1);
              float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
              const float* s = src.At(cx, cy);
              for (int c = 0; c < 4; ++c) {
                acc[c] += s[c] * w;
              }
            }
          }
          ++n;
        }
      }
      // The weights of one bilinear sample add up to 1, so dividing by the sample count gives the
      // average.
      float a = acc[3] / n * opacity;
      if (a <= 0.0f) {
        continue;
      }
      float* p = At(x, y);
      float k = 1.0f - a;
      for (int c = 0; c < 3; ++c) {
        p[c] = acc[c] / n * opacity + p[c] * k;
      }
      p[3] = a + p[3] * k;
    }
  }
}

Image Image::Tinted(const Color& tint) const {
  Image out = *this;
  for (size_t i = 0; i < out.m_Pixels.size(); i += 4) {
    // Colour takes tint.a as well, otherwise the result would no longer be premultiplied.
    out.m_Pixels[i] *= tint.r * tint.a;
    out.m_Pixels[i + 1] *= tint.g * tint.a;
    out.m_Pixels[i + 2] *= tint.b * tint.a;
    out.m_Pixels[i + 3] *= tint.a;
  }
  return out;
}

// Keeps a running sum over 2r + 1 pixels, so the cost per pixel does not grow with r. It reads
// from a copy of the row, because the line is overwritten while older values are still needed.
void Image::BoxBlurH(int r) {
  std::vector<float> row(static_cast<size_t>(m_Width) * 4);
  float norm = 1.0f / (2 * r + 1);
  for (int y = 0; y < m_Height; ++y) {
    float* line = At(0, y);
    std::memcpy(row.data(), line, row.size() * sizeof(float));
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int i = -r; i <= r; ++i) {
        sum += row[std::clamp(i, 0, m_Width - 1) * 4 + c];
      }
      for (int x = 0; x < m_Width; ++x) {
        line[x * 4 + c] = sum * norm;
        int add = std::clamp(x + r + 1, 0, m_Width - 1);
        int sub = std::clamp(x - r, 0, m_Width - 1);
        // Slides the window one pixel: with r = 2, after writing x = 10 it adds pixel 13 and drops
        // pixel 8. Clamped indices repeat the border pixel.
        sum += row[add * 4 + c] - row[sub * 4 + c];
      }
    }
  }
}

// Same running sum as BoxBlurH, over a copy of each column.
void Image::BoxBlurV(int r) {
  std::vector<float> col(static_cast<size_t>(m_Height) * 4);
  float norm = 1.0f / (2 * r + 1);
  for (int x = 0; x < m_Width; ++x) {
    for (int y = 0; y < m_Height; ++y) {
      std::memcpy(&col[y * 4], At(x, y), 4 * sizeof(float));
    }
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int i = -r; i <= r; ++i) {
        sum += col[std::clamp(i, 0, m_Height - 1) * 4 + c];
      }
      for (int y = 0; y < m_Height; ++y) {
        At(x, y)[c] = sum * norm;
        int add = std::clamp(y + r + 1, 0, m_Height - 1);
        int sub = std::clamp(y - r, 0, m_Height - 1);
        sum += col[add * 4 + c] - col[sub * 4 + c];
      }
    }
  }
}

// A radius of 6 gives r = 3, a box 7 pixels wide. r is at least 1, so even a radius of 0 blurs a
// little.
void Image::Blur(float radius) {
  // Three box passes of width w give a Gaussian with sigma ~ radius / 2.
  int r = std::max(1, static_cast<int>(std::lround(radius / 2.0f)));
  for (int i = 0; i < 3; ++i) {
    BoxBlurH(r);
    BoxBlurV(r);
  }
}

Image Image::Silhouette(const Color& c) const {
  Image out(m_Width, m_Height);
  for (size_t i = 0; i < m_Pixels.size(); i += 4) {
    float a = m_Pixels[i + 3] * c.a;
    out.m_Pixels[i] = c.r * a;
    out.m_Pixels[i + 1] = c.g * a;
    out.m_Pixels[i + 2] = c.b * a;
    out.m_Pixels[i + 3] = a;
  }
  return out;
}

std::vector<unsigned char> Image::ToRgba8(bool dither) const {
  static const float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  std::vector<unsigned char> out(m_Pixels.size());
  for (size_t i = 0; i < m_Pixels.size(); i += 4) {
    size_t px = i / 4;
    int x = static_cast<int>(px % m_Width), y = static_cast<int>(px / m_Width);
    // The offset stays within about 0.47 of a level either way, so whole levels are unchanged. A
    // value of 100.25 becomes 101 in 4 of the 16 matrix cells, which keeps the average.
    float offset = dither ? (kBayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f : 0.0f;
    float a = Clamp01(m_Pixels[i + 3]);
    unsigned char a8 = static_cast<unsigned char>(std::lround(a * 255.0f));
    out[i + 3] = a8;
    // Alpha below about 0.002 rounds to 0. Leaving here also keeps the division by a below from
    // dividing by zero.
    if (a8 == 0) {
      out[i] = out[i + 1] = out[i + 2] = 0;  // zero colour under full transparency packs best
      continue;
    }
    for (int c = 0; c < 3; ++c) {
      float v = Clamp01(m_Pixels[i + c] / a) * 255.0f + offset;
      out[i + c] = static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L));
    }
  }
  return out;
}

// Reads red as stored, that is premultiplied, so the grey equals the painted colour only where
// alpha is 1.
std::vector<unsigned char> Image::ToGray8() const {
  std::vector<unsigned char> out(static_cast<size_t>(m_Width) * m_Height);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<unsigned char>(std::lround(Clamp01(m_Pixels[i * 4]) * 255.0f));
  }
  return out;
}

namespace {

// stb may deliver its output in several pieces, so each call appends to the vector passed as
// context.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  auto* bytes = static_cast<unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

void SavePng(const Image& img, const std::string& path, bool dither) {
  std::vector<unsigned char> rgba = img.ToRgba8(dither);
  std::vector<unsigned char> png;
  if (!stbi_write_png_to_func(AppendBytes, &png, img.Width(), img.Height(), 4, rgba.data(),
                              img.Width() * 4)) {
    throw std::runtime_error("cannot encode PNG " + path);
  }
  WriteFileAtomic(path, png);
}

void SaveJpegGray(const Image& img, const std::string& path, int quality) {
  std::vector<unsigned char> gray = img.ToGray8();
  std::vector<unsigned char> jpg;
  if (!stbi_write_jpg_to_func(AppendBytes, &jpg, img.Width(), img.Height(), 1, gray.data(), quality)) {
    throw std::runtime_error("cannot encode JPEG " + path);
  }
  WriteFileAtomic(path, jpg);
}

}  // namespace artgen
