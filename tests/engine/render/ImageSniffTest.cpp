/*
 * Checks that SniffImage tells the kind and size of an image from its bytes. Two files from the
 * content tree must be accepted, while hand-built headers with unacceptable sizes, other formats
 * and a JPEG without a frame header must be refused with a fitting message. The Png and Jpeg
 * helpers build headers only, with no pixel data behind them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/ImageSniff.h"

using namespace engine;

namespace {
std::vector<unsigned char> Png(uint32_t w, uint32_t h) {
  std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  // PNG stores width and height as 32-bit numbers, high byte first: 4096 becomes 0, 0, 16, 0.
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
  b.insert(b.end(), {8, 6, 0, 0, 0});
  return b;
}
// JPEG puts height before width. The first segment's length of 4 counts its own two bytes plus 'J'
// and 'F', so skipping by it lands on the frame marker 0xFF 0xC0.
std::vector<unsigned char> Jpeg(uint16_t w, uint16_t h) {
  return {0xFF,       0xD8,
          0xFF,       0xE0,
          0,          4,
          'J',        'F',
          0xFF,       0xC0,
          0,          11,
          8,          uint8_t(h >> 8),
          uint8_t(h), uint8_t(w >> 8),
          uint8_t(w), 3};
}
std::vector<unsigned char> File(const std::string& rel) {
  // A path that can't be opened yields an empty vector, not an error.
  std::ifstream in(std::string(QUILLET_SOURCE_DIR) + "/" + rel, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST(ImageSniff, AcceptsShippedPngAndJpegAndRefusesOtherFormatsAndHugeClaims) {
  ImageKind kind;
  int w = 0, h = 0;
  std::string error;
  auto png = File("content/Common/Pack/Atlas/Stone.png");
  ASSERT_TRUE(SniffImage(png.data(), png.size(), kind, w, h, error)) << error;
  EXPECT_EQ(kind, ImageKind::Png);
  EXPECT_GT(w, 0);
  auto jpg = File("content/Effect/TransLoading/gfewo.jpg");
  ASSERT_TRUE(SniffImage(jpg.data(), jpg.size(), kind, w, h, error)) << error;
  EXPECT_EQ(kind, ImageKind::Jpeg);
  EXPECT_EQ(w, 384);
  EXPECT_EQ(h, 683);

  // The message is matched as a part of the error text. A 30000 x 30000 claim would take 3.6 GB as
  // RGBA, so the header alone has to be enough to refuse it.
  struct Case {
    std::vector<unsigned char> bytes;
    const char* message;
  } bad[] = {
      {Png(30000, 30000), "outside the limits"},
      {Png(4096, 4097), "outside the limits"},
      {Png(0, 10), "outside the limits"},
      {Jpeg(65000, 22000), "outside the limits"},
      {{'B', 'M', 0x36, 0, 0, 0}, "not a PNG or JPEG"},
      {{'g', 'i', 'm', 'p', ' ', 'x', 'c', 'f'}, "not a PNG or JPEG"},
      {{0xFF, 0xD8, 0xFF, 0xDA, 0, 2}, "not a PNG or JPEG"},  // scan data before any frame size
  };
  for (auto& c : bad) {
    EXPECT_FALSE(SniffImage(c.bytes.data(), c.bytes.size(), kind, w, h, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  EXPECT_TRUE(SniffImage(Png(4096, 4096).data(), 33, kind, w, h, error)) << "the largest allowed";
}
