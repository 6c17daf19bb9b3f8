#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Console.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

using namespace engine;
using quillet::test::PresentationTest;

namespace {
// A decoded PNG: left half red, right half blue.
TexturePtr DecodedHalves() {
  auto src = Texture::Create(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) src->SetPixel(x, y, x < 8 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
  const auto png = src->EncodeToPNG();
  return Texture::Decode(png.data(), png.size());
}
}  // namespace

class TextureMemory : public PresentationTest {};

TEST_F(TextureMemory, DecodedImageLetsGoOfItsPixelsOnceUploadedAndDrawsTheSame) {
  auto tex = DecodedHalves();
  ASSERT_TRUE(tex);
  EXPECT_TRUE(tex->HasCpuPixels());
  auto img = MakeImage("img", canvas->transform(), {150, 150}, {100, 100}, Color::White());
  img->SetSprite(Sprite::Create(tex));
  Frame();
  EXPECT_FALSE(tex->HasCpuPixels());
  auto shot = CaptureFrame();
  ExpectColor(shot, 115, 150, Color(1, 0, 0), "left half");
  ExpectColor(shot, 185, 150, Color(0, 0, 1), "right half");

  // A new GPU copy (the renderer's copies were released) comes from the encoded image.
  Texture::ReleaseAllGPU();
  Texture::DestroyRetiredGPU();
  Frame();
  shot = CaptureFrame();
  ExpectColor(shot, 115, 150, Color(1, 0, 0), "left half after a new upload");
  ExpectColor(shot, 185, 150, Color(0, 0, 1), "right half after a new upload");
  EXPECT_FALSE(tex->HasCpuPixels());

  // A CPU reader gets the decoded pixels back, and they stay from then on.
  EXPECT_EQ(tex->GetPixel(2, 5), Color(1, 0, 0, 1));
  EXPECT_EQ(tex->AlphaAtTopLeft(12, 3), 255);
  tex->Apply();
  Frame();
  EXPECT_TRUE(tex->HasCpuPixels());
  EXPECT_EQ(tex->GetPixel(12, 5), Color(0, 0, 1, 1));
}

TEST_F(TextureMemory, EffectVariantsAndEditsOfAReleasedImageUseItsRealPixels) {
  auto tex = DecodedHalves();
  ASSERT_TRUE(tex);
  auto plain = MakeImage("plain", canvas->transform(), {150, 150}, {100, 100}, Color::White());
  plain->SetSprite(Sprite::Create(tex));
  Frame();
  ASSERT_FALSE(tex->HasCpuPixels());

  // The gray variant is built from the pixels decoded again, not from an empty buffer.
  auto gray = MakeImage("gray", canvas->transform(), {400, 150}, {100, 100}, Color::White());
  gray->SetSprite(Sprite::Create(tex));
  gray->SetMaterial(Material::Create("UI/Gray"));
  Frame();
  auto shot = CaptureFrame();
  const float red = 0.299f, blue = 0.114f;
  ExpectColor(shot, 365, 150, Color(red, red, red), "gray of red");
  ExpectColor(shot, 435, 150, Color(blue, blue, blue), "gray of blue");

  // An edit starts from the real pixels and is never replaced by the encoded image.
  auto edited = DecodedHalves();
  plain->SetSprite(Sprite::Create(edited));
  Frame();
  ASSERT_FALSE(edited->HasCpuPixels());
  for (int y = 0; y < 16; ++y) edited->SetPixel(0, y, Color(0, 1, 0, 1));
  edited->Apply();
  Texture::ReleaseAllGPU();
  Frame();
  shot = CaptureFrame();
  EXPECT_TRUE(edited->HasCpuPixels());
  ExpectColor(shot, 102, 150, Color(0, 1, 0), "edited column");
  ExpectColor(shot, 125, 150, Color(1, 0, 0), "untouched red");
  ExpectColor(shot, 185, 150, Color(0, 0, 1), "untouched blue");
}

TEST(TextureResize, KeepsWhatStillFitsAndClearsTheRest) {
  auto tex = Texture::Create(4, 2);
  tex->SetPixel(1, 1, Color(1, 0, 0, 1));  // top row (y from the bottom)
  tex->SetPixel(3, 0, Color(0, 1, 0, 1));
  const uint64_t version = tex->Version();
  tex->Resize(4, 4);
  EXPECT_EQ(tex->width(), 4);
  EXPECT_EQ(tex->height(), 4);
  EXPECT_GT(tex->Version(), version);
  // Rows stay where they were counted from the top.
  EXPECT_EQ(tex->GetPixel(1, 3), Color(1, 0, 0, 1));
  EXPECT_EQ(tex->GetPixel(3, 2), Color(0, 1, 0, 1));
  EXPECT_EQ(tex->GetPixel(3, 0).a, 0);
  tex->Resize(2, 1);
  EXPECT_EQ(tex->RawPixels().size(), 2u * 1 * 4);
  EXPECT_EQ(tex->GetPixel(1, 0), Color(1, 0, 0, 1));
}

TEST_F(TextureMemory, ImageDecodedLaterHoldsNoPixelsUntilDrawnAndABrokenBodyIsLoggedOnce) {
  auto src = Texture::Create(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) src->SetPixel(x, y, Color(0, 1, 0, 1));
  const auto png = src->EncodeToPNG();

  auto later = Texture::DecodeLater(png.data(), png.size());
  ASSERT_TRUE(later);
  EXPECT_EQ(later->width(), 16);
  EXPECT_FALSE(later->HasCpuPixels());
  auto img = MakeImage("later", canvas->transform(), {150, 150}, {100, 100}, Color::White());
  img->SetSprite(Sprite::Create(later));
  Frame();
  ExpectColor(CaptureFrame(), 150, 150, Color(0, 1, 0), "decoded at the first draw");

  // The header is fine, the body is cut short: loading succeeds, drawing finds out.
  std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  std::string error;
  auto broken = Texture::DecodeLater(cut.data(), cut.size(), &error);
  ASSERT_TRUE(broken) << error;
  broken->SetName("Broken/Half.png");
  std::vector<std::string> errors;
  auto previous = Console::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  img->SetSprite(Sprite::Create(broken));
  Frame(3);
  EXPECT_EQ(broken->GetPixel(3, 3).a, 0);
  Console::SetSink(previous);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Broken/Half.png"), std::string::npos) << errors[0];
  ExpectColor(CaptureFrame(), 150, 150, Color(0, 0, 0), "nothing drawn for the broken image");

  const char notAnImage[] = "GIF89a";
  EXPECT_FALSE(Texture::DecodeLater(notAnImage, sizeof notAnImage, &error));
  EXPECT_FALSE(error.empty());
}

// A texture whose owner makes its rows: nothing is kept on the CPU, region uploads and CPU
// reads see the owner's current pixels, and a resize asks for the new rows.
TEST_F(TextureMemory, ProvidedPixelsAreAskedForAndNeverKept) {
  std::vector<uint8_t> gray(32 * 32, 0);  // the owner's own form: one byte a texel
  auto tex = Texture::Provided(32, 32, [&](int y, int rows, uint8_t* out) {
    for (size_t i = 0; i < size_t(rows) * 32; ++i, out += 4)
      out[0] = out[1] = out[2] = out[3] = gray[y * 32 + i];
  });
  auto img = MakeImage("provided", canvas->transform(), {150, 150}, {100, 100}, Color::White());
  img->SetSprite(Sprite::Create(tex));
  Frame();
  EXPECT_FALSE(tex->HasCpuPixels());
  ExpectColor(CaptureFrame(), 150, 150, Color(0, 0, 0), "all clear");
  std::fill(gray.begin() + 16 * 32, gray.end(), 255);  // the lower half (rows from the top)
  tex->ApplyRegion(0, 16, 32, 16);
  Frame();
  EXPECT_FALSE(tex->HasCpuPixels());
  auto shot = CaptureFrame();
  ExpectColor(shot, 150, 120, Color(0, 0, 0), "upper half still clear");
  ExpectColor(shot, 150, 180, Color(1, 1, 1), "lower half uploaded");
  EXPECT_EQ(tex->GetPixel(3, 3).a, 1.f) << "CPU reads ask the owner";
  gray.resize(32 * 64, 255);
  tex->Resize(32, 64);
  EXPECT_EQ(tex->height(), 64);
  EXPECT_EQ(tex->AlphaAtTopLeft(5, 60), 255);
}
