#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "engine/core/Application.h"
#include "engine/render/Sprite.h"

using namespace engine;
using quillet::test::PresentationTest;

namespace {
// A decoded 256 x 256 PNG in four quadrants (top-left red, top-right green, bottom-left
// blue, bottom-right white) with a one-texel transparent frame.
TexturePtr DecodedQuadrants(TextureFilter filter = TextureFilter::Bilinear) {
  auto src = Texture::Create(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const bool top = y >= 128, left = x < 128;
      Color c = top ? (left ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1))
                    : (left ? Color(0, 0, 1, 1) : Color(1, 1, 1, 1));
      if (x == 0 || y == 0 || x == 255 || y == 255) c = Color(0, 0, 0, 0);
      src->SetPixel(x, y, c);
    }
  const auto png = src->EncodeToPNG();
  auto t = Texture::Decode(png.data(), png.size());
  t->SetFilterMode(filter);
  return t;
}

size_t GpuBytesOf(const TexturePtr& t) {
  for (const auto& r : Texture::Census())
    if (r.name == t->name()) return r.gpuBytes;
  return 0;
}
}  // namespace

TEST(TextureStreamingLevels, CoarsestLevelThatDoesNotMagnifyTooMuch) {
  const struct {
    float density;
    int level;
  } cases[] = {{4.f, 0},   {1.f, 0},  {0.7f, 0},  {0.625f, 1}, {0.5f, 1},
               {0.32f, 1}, {0.3f, 2}, {0.01f, 2}, {0.f, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(Texture::LevelForDensity(c.density), c.level) << "density " << c.density;
  // Not magnified at all (a picture across the screen): 384 x 683 texels for a 450 x 800
  // output of a 1536 x 2732 picture (density 0.29) would be stretched 1.17 times.
  const struct {
    float density;
    int level;
  } exact[] = {{1.f, 0}, {0.51f, 0}, {0.5f, 1}, {0.29f, 1}, {0.25f, 2}, {0.1f, 2}};
  for (const auto& c : exact)
    EXPECT_EQ(Texture::LevelForDensity(c.density, 1.f), c.level) << "density " << c.density;
}

class TextureStreaming : public PresentationTest {
 protected:
  std::shared_ptr<Image> Show(const TexturePtr& tex, float size) {
    auto img = MakeImage("quadrants", canvas->transform(), {200, 200}, {size, size}, Color::White());
    img->SetSprite(Sprite::Create(tex));
    return img;
  }
  static void ExpectQuadrants(float centre, float size, const char* what) {
    auto shot = CaptureFrame();
    const int a = static_cast<int>(centre - size / 4), b = static_cast<int>(centre + size / 4);
    SCOPED_TRACE(what);
    ExpectColor(shot, a, a, Color(1, 0, 0), "top-left");
    ExpectColor(shot, b, a, Color(0, 1, 0), "top-right");
    ExpectColor(shot, a, b, Color(0, 0, 1), "bottom-left");
    ExpectColor(shot, b, b, Color(1, 1, 1), "bottom-right");
  }
};

TEST_F(TextureStreaming, ReducedCopyFollowsTheDrawnSizeAndDrawsTheSamePicture) {
  auto tex = DecodedQuadrants();
  tex->SetName("quadrants");
  auto img = Show(tex, 64);  // a quarter of the texels: the 64 x 64 level
  Frame();
  EXPECT_EQ(tex->gpuLevel(), 2);
  EXPECT_EQ(GpuBytesOf(tex), 64u * 64 * 4);
  ExpectQuadrants(200, 64, "quarter size");

  // Growing takes the full copy at once.
  img->transform()->SetSizeDelta({256, 256});
  Frame();
  EXPECT_EQ(tex->gpuLevel(), 0);
  ExpectQuadrants(200, 256, "full size");

  // Shrinking again waits for a whole window of small draws before letting detail go.
  img->transform()->SetSizeDelta({128, 128});
  Frame(Texture::kStreamWindowFrames / 2);
  EXPECT_EQ(tex->gpuLevel(), 0);
  Frame(2 * Texture::kStreamWindowFrames);
  EXPECT_EQ(tex->gpuLevel(), 1);
  ExpectQuadrants(200, 128, "half size");
  EXPECT_FALSE(tex->HasCpuPixels());
}

TEST_F(TextureStreaming, OverBudgetTheLongestUndrawnCopyGoesAndComesBackWhenDrawnAgain) {
  auto older = DecodedQuadrants();
  older->SetName("quadrants-older");
  auto newer = DecodedQuadrants();
  newer->SetName("quadrants-newer");
  auto a = Show(older, 128);
  Frame();
  a->gameObject()->SetActive(false);
  Frame(40);
  auto b = Show(newer, 128);
  Frame();
  b->gameObject()->SetActive(false);

  // Within budget nothing goes, however long it stays undrawn.
  Frame(Texture::kStreamReleaseFrames + 60);
  EXPECT_GT(GpuBytesOf(older), 0u);
  EXPECT_GT(GpuBytesOf(newer), 0u);

  // One copy over the budget: the one undrawn for longer goes.
  const size_t budget = Texture::StreamingBudget();
  Texture::SetStreamingBudget(Texture::ResidentBytes() - 1);
  Frame(60);
  Texture::SetStreamingBudget(budget);
  EXPECT_EQ(GpuBytesOf(older), 0u);
  EXPECT_GT(GpuBytesOf(newer), 0u);

  a->gameObject()->SetActive(true);
  Frame();
  EXPECT_EQ(GpuBytesOf(older), 128u * 128 * 4);
  ExpectQuadrants(200, 128, "drawn again");
}

TEST_F(TextureStreaming, TexturesThatMustStayExactKeepTheirFullCopy) {
  auto point = DecodedQuadrants(TextureFilter::Point);
  auto read = DecodedQuadrants();
  EXPECT_EQ(read->GetPixel(10, 10), Color(0, 0, 1, 1));  // read on the CPU: pixels stay
  auto made = Texture::Create(256, 256);                 // no encoded image to come back from
  for (const auto& t : {point, read, made}) {
    auto img = Show(t, 64);
    Frame();
    EXPECT_EQ(t->gpuLevel(), 0);
    img->gameObject()->SetActive(false);
  }
}

// Images loaded for drawing only go from the decoder's surface to the GPU copy, whatever
// pixel format the decoder chose (RGBA for this PNG, RGB for JPEG).
TEST_F(TextureStreaming, ImagesDecodedLaterDrawAtEveryLevelFromAnyDecodedFormat) {
  auto quadrants = DecodedQuadrants();
  // A frame-less copy: JPEG has no transparency to keep.
  auto opaque = Texture::Create(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      opaque->SetPixel(x, y, quadrants->GetPixel(std::clamp(x, 1, 254), std::clamp(y, 1, 254)));
  const struct {
    const char* kind;
    std::vector<uint8_t> bytes;
  } images[] = {{"png", opaque->EncodeToPNG()}, {"jpeg", opaque->EncodeToJPG(100)}};
  for (const auto& image : images) {
    SCOPED_TRACE(image.kind);
    for (float size : {256.f, 128.f, 64.f}) {
      auto tex = Texture::DecodeLater(image.bytes.data(), image.bytes.size());
      ASSERT_TRUE(tex);
      auto img = Show(tex, size);
      Frame();
      EXPECT_EQ(tex->gpuLevel(), size == 256.f ? 0 : size == 128.f ? 1 : 2);
      EXPECT_FALSE(tex->HasCpuPixels());
      ExpectQuadrants(200, size, "drawn");
      img->gameObject()->SetActive(false);
    }
  }
}

// Low memory: copies that the encoded image can make again go at once, whatever the budget,
// unless the last frame drew them; what must stay exact stays.
TEST_F(TextureStreaming, LowMemoryLetsGoOfEveryReloadableCopyNotDrawnLastFrame) {
  auto idle = DecodedQuadrants();
  idle->SetName("quadrants-idle");
  auto shown = DecodedQuadrants();
  shown->SetName("quadrants-shown");
  auto exact = DecodedQuadrants(TextureFilter::Point);
  exact->SetName("quadrants-exact");
  auto a = Show(idle, 128);
  auto c = MakeImage("exact", canvas->transform(), {500, 500}, {64, 64}, Color::White());
  c->SetSprite(Sprite::Create(exact));
  Frame();
  a->gameObject()->SetActive(false);
  c->gameObject()->SetActive(false);
  Frame(3);
  Show(shown, 128);
  Frame();
  const size_t before = Texture::ResidentBytes();
  const size_t freed = Texture::ReleaseReloadable();
  EXPECT_EQ(freed, 128u * 128 * 4);
  EXPECT_EQ(GpuBytesOf(idle), 0u);
  EXPECT_GT(GpuBytesOf(shown), 0u) << "drawn in the last frame";
  EXPECT_GT(GpuBytesOf(exact), 0u) << "no second decode for a point-filtered image";
  Frame();
  EXPECT_EQ(Texture::ResidentBytes(), before - freed);
  a->gameObject()->SetActive(true);
  Frame();
  EXPECT_EQ(GpuBytesOf(idle), 128u * 128 * 4) << "comes back when drawn";
  ExpectQuadrants(200, 128, "drawn again");
}

// A picture across the whole screen (a background) takes a level with at least as many
// texels as it covers pixels; a smaller one may be magnified a little.
TEST_F(TextureStreaming, APictureAcrossTheScreenIsNeverMagnified) {
  auto src = Texture::Create(1280, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 1280; ++x) src->SetPixel(x, y, Color(x % 2 ? 1.f : 0.f, 0.5f, 0.5f, 1));
  const auto png = src->EncodeToPNG();
  auto strip = Texture::Decode(png.data(), png.size());
  ASSERT_TRUE(strip);
  // 40 units tall for 64 texels: density 0.625, which level 1 would stretch by 1.25.
  auto img = MakeImage("strip", canvas->transform(), {350, 20}, {700, 40}, Color::White());
  img->SetSprite(Sprite::Create(strip));
  Frame();
  EXPECT_EQ(strip->gpuLevel(), 1) << "700 units wide: not across the screen";
  // A cover's edges carry the transform chain's rounding: a fraction of a unit short.
  img->transform()->SetSizeDelta({float(kDesignWidth) - 0.25f, 40});
  img->transform()->SetAnchoredPosition({float(kDesignWidth) / 2, -20});
  Frame();
  EXPECT_EQ(strip->gpuLevel(), 0) << "across the screen";
}
