/*
 * Compares ways of decoding a PNG to RGBA rows: PngRows and DecodeRgba on one side, the SDL
 * surface path on the other. WritePng makes the input in memory with libpng, ThroughSurface gives
 * the reference bytes, and the other two must match them byte for byte. A second test feeds a
 * truncated body and wrong dimensions and checks how the failure is reported.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include <string>
#include <vector>

#include "engine/render/ImageDecode.h"

using namespace engine;

namespace {
// A PNG of the given libpng simplified format, with a pattern that uses every channel.
std::vector<uint8_t> WritePng(png_uint_32 format, int w, int h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = format;
  const size_t channels = PNG_IMAGE_SAMPLE_CHANNELS(format);
  const size_t component = PNG_IMAGE_SAMPLE_COMPONENT_SIZE(format);
  // Sized in bytes: 16-bit RGBA at 37 x 23 takes 37 * 23 * 4 * 2 = 6808.
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * channels * component);
  std::vector<uint8_t> colormap;
  if (format & PNG_FORMAT_FLAG_COLORMAP) {
    // Four entries, one of them fully and one half transparent; pixels are indices.
    image.colormap_entries = 4;
    colormap = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 250, 250, 250, 255};
    // For this format the channel count above describes a colour map entry, so the buffer is made
    // again with one index byte a pixel.
    pixels.assign(static_cast<size_t>(w) * h, 0);
    // The first indices come out as 0, 3, 2, 1, so all four entries appear.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 7 + i / w) % 4);
  } else {
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 37 + i / 5) % 256);
  }
  png_alloc_size_t size = 0;
  // This call only measures; the next one writes into a buffer of that size. A row stride of 0
  // means tightly packed rows.
  png_image_write_get_memory_size(image, size, 0, pixels.data(), 0,
                                  colormap.empty() ? nullptr : colormap.data());
  std::vector<uint8_t> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0,
                                        colormap.empty() ? nullptr : colormap.data()))
      << image.message;
  out.resize(size);
  return out;
}

// The RGBA32 rows SDL_image makes of the same bytes: what the rest of the engine reads.
std::vector<uint8_t> ThroughSurface(const std::vector<uint8_t>& png, int w, int h) {
  std::string why;
  SDL_Surface* s = DecodeSurface(png.data(), png.size(), why);
  // A fatal assertion needs a void function, so a failed decode is recorded here and gives an
  // empty vector, on which the caller's size check stops.
  EXPECT_TRUE(s) << why;
  std::vector<uint8_t> out;
  if (!s) return out;
  {
    // The inner scope ends rows before the surface it reads from is freed.
    SurfaceRows rows(s);
    int pitch = 0;
    const uint8_t* p = rows.Band(0, h, &pitch);
    // Copies w * 4 bytes a row and steps by pitch, so row padding never reaches the result.
    for (int y = 0; y < h; ++y) out.insert(out.end(), p + y * pitch, p + y * pitch + w * 4);
  }
  SDL_FreeSurface(s);
  return out;
}
}  // namespace

TEST(PngRows, EveryStoredKindReadsAsSDLImageReadsItInBandsOrWhole) {
  const struct {
    const char* name;
    png_uint_32 format;
  } kinds[] = {
      {"rgba", PNG_FORMAT_RGBA},
      {"rgb", PNG_FORMAT_RGB},
      {"gray", PNG_FORMAT_GRAY},
      {"gray+alpha", PNG_FORMAT_GA},
      {"16-bit rgba", PNG_FORMAT_LINEAR_RGB_ALPHA},
      {"palette with transparency", PNG_FORMAT_RGBA_COLORMAP},
  };
  const int w = 37, h = 23;
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const auto png = WritePng(kind.format, w, h);
    const auto expected = ThroughSurface(png, w, h);
    ASSERT_EQ(expected.size(), size_t(w) * h * 4);

    std::vector<uint8_t> whole;
    std::string why;
    ASSERT_TRUE(DecodeRgba(png.data(), png.size(), w, h, whole, why)) << why;
    EXPECT_EQ(whole, expected);

    // Bands of uneven sizes, with rows skipped over: the rows asked for are the image's.
    PngRows rows;
    ASSERT_TRUE(rows.Open(png.data(), png.size(), w, h)) << rows.Error();
    // Bands start at rows 0, 5, 12, 17 and 22. The last asks for 5 rows where only row 22 is left,
    // so the comparison also stops at h.
    for (int y = 0; y < h;) {
      const int n = y == 4 ? 1 : 5;
      const int first = y == 10 ? y + 2 : y;  // rows 10 and 11 are never asked for
      int pitch = 0;
      const uint8_t* p = rows.Band(first, n, &pitch);
      for (int r = 0; r < n && first + r < h; ++r)
        ASSERT_EQ(0, std::memcmp(p + r * pitch, &expected[size_t(first + r) * w * 4], size_t(w) * 4))
            << "row " << first + r;
      y = first + n;
    }
    EXPECT_FALSE(rows.Failed()) << rows.Error();
  }
}

TEST(PngRows, ABodyCutShortOrTheWrongSizeIsNamedAndReadsTransparent) {
  const int w = 40, h = 30;
  const auto png = WritePng(PNG_FORMAT_RGBA, w, h);
  // Two thirds of the file keeps the header whole, so Open succeeds and the damage shows only when
  // rows are read.
  std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() * 2 / 3));

  PngRows rows;
  ASSERT_TRUE(rows.Open(cut.data(), cut.size(), w, h));
  int pitch = 0;
  const uint8_t* last = rows.Band(0, h, &pitch);
  EXPECT_TRUE(rows.Failed());
  EXPECT_FALSE(rows.Error().empty());
  // Byte 3 of a pixel is its alpha. Band still returns memory for rows it could not decode, and
  // those must be clear.
  for (int x = 0; x < w; ++x) EXPECT_EQ(last[size_t(h - 1) * pitch + x * 4 + 3], 0) << "x " << x;

  std::vector<uint8_t> out;
  std::string why;
  EXPECT_FALSE(DecodeRgba(cut.data(), cut.size(), w, h, out, why));
  EXPECT_FALSE(why.empty());

  PngRows wrongSize;
  EXPECT_FALSE(wrongSize.Open(png.data(), png.size(), w + 1, h));
  EXPECT_NE(wrongSize.Error().find("size"), std::string::npos) << wrongSize.Error();
  EXPECT_FALSE(DecodeRgba(png.data(), png.size(), w, h + 1, out, why));
  EXPECT_NE(why.find("size"), std::string::npos) << why;
}
