// Frames are drawn only where they changed: after any change on screen, the picture must be
// exactly what drawing the whole frame from scratch gives (no stale pixels, no seams at the
// edge of the redrawn area), and a frame where nothing changed draws nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Application.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace engine;
using quillet::test::PresentationTest;

namespace {
TexturePtr Checker(int size, Color a, Color b) {
  auto tex = Texture::Create(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) tex->SetPixel(x, y, ((x / 3 + y / 3) % 2) ? a : b);
  tex->Apply();
  return tex;
}

// Index and colour of the first pixel that differs, or "" when the pictures are the same.
std::string FirstDifference(const TexturePtr& a, const TexturePtr& b) {
  if (!a || !b) return "no capture";
  if (a->width() != b->width() || a->height() != b->height()) return "sizes differ";
  const auto& pa = a->RawPixels();
  const auto& pb = b->RawPixels();
  for (size_t i = 0; i < pa.size(); ++i)
    if (pa[i] != pb[i]) {
      const size_t px = i / 4;
      return "pixel " + std::to_string(px % a->width()) + "," + std::to_string(px / a->width());
    }
  return "";
}
}  // namespace

class FrameReuse : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    Transform* c = canvas->transform();
    camera->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1);
    bg = MakeImage("bg", c, {384, 683}, {700, 1300}, Color(0.3f, 0.3f, 0.35f, 1));
    bg->SetSprite(Sprite::Create(Checker(64, Color(0.8f, 0.7f, 0.6f, 1), Color(0.2f, 0.25f, 0.3f, 1))));
    sprite = MakeImage("sprite", c, {200, 300}, {157, 133}, Color::White());
    sheet = Checker(32, Color(1, 0, 0, 1), Color(0, 0, 1, 0.5f));
    sprite->SetSprite(Sprite::Create(sheet, Rect(3, 5, 20, 17)));
    tinted = MakeImage("tinted", c, {520, 420}, {90, 90}, Color(0.4f, 1, 0.6f, 0.7f));
    tinted->SetSprite(Sprite::Create(sheet));
    auto maskObj = GameObject::Create("mask", c);
    maskObj->transform()->SetAnchors({0, 1}, {0, 1});
    maskObj->transform()->SetSizeDelta({300, 200});
    maskObj->transform()->SetAnchoredPosition({400, -900});
    maskObj->AddComponent<RectMask2D>();
    masked = MakeImage("masked", maskObj->transform(), {40, 40}, {250, 250}, Color(1, 1, 0, 0.8f));
    auto textObj = GameObject::Create("label", c);
    textObj->transform()->SetSizeDelta({400, 80});
    textObj->transform()->SetAnchoredPosition({0, 300});
    label = textObj->AddComponent<Text>();
    label->SetFontSize(40);
    label->SetColor(Color::White());
    label->SetText("Board 12 \u6700\u4F73");
    over = MakeImage("over", c, {260, 360}, {120, 120}, Color(0, 1, 0, 0.5f));
    Frame(3);
  }

  // The picture after one frame, and the picture that drawing the same frame in full gives.
  void ExpectSameAsFullRedraw(const std::string& what) {
    Frame();
    auto kept = CaptureFrame();
    DrawBatcher::Instance().Invalidate();
    Frame();
    auto full = CaptureFrame();
    EXPECT_EQ(FirstDifference(kept, full), "") << what;
  }

  std::shared_ptr<Image> bg, sprite, tinted, masked, over;
  std::shared_ptr<Text> label;
  TexturePtr sheet;
};

TEST_F(FrameReuse, AnUnchangedFrameDrawsNothingAndKeepsThePicture) {
  auto before = CaptureFrame();
  Frame();
  EXPECT_FALSE(DrawBatcher::Instance().lastFrame().drawn);
  EXPECT_EQ(FirstDifference(before, CaptureFrame()), "");
}

TEST_F(FrameReuse, EveryKindOfChangeIsDrawnAsAFullRedrawWouldDrawIt) {
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"move",
       [&] {
         sprite->transform()->SetAnchoredPosition({231.5f, -347.25f});
       }},
      {"resize",
       [&] {
         sprite->transform()->SetSizeDelta({190, 71});
       }},
      {"colour", [&] { tinted->SetColor(Color(1, 0.2f, 0.2f, 0.9f)); }},
      {"sprite", [&] { tinted->SetSprite(Sprite::Create(sheet, Rect(0, 0, 9, 9))); }},
      {"texture pixels",
       [&] {
         sheet->SetPixel(4, 6, Color(0, 1, 0, 1));
         sheet->Apply();
       }},
      {"text", [&] { label->SetText("Board 13 \u6700"); }},
      {"hidden", [&] { over->gameObject()->SetActive(false); }},
      {"shown", [&] { over->gameObject()->SetActive(true); }},
      {"sibling order", [&] { over->transform()->SetAsFirstSibling(); }},
      {"masked child moves",
       [&] {
         masked->transform()->SetAnchoredPosition({120, -10});
       }},
      {"camera background", [&] { camera->backgroundColor = Color(0.5f, 0.1f, 0.1f, 1); }},
      {"destroyed", [&] { GameObject::Destroy(tinted->gameObject()); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    ExpectSameAsFullRedraw(what);
    EXPECT_FALSE((Frame(), DrawBatcher::Instance().lastFrame().drawn)) << "settled after " << what;
  }
}

TEST_F(FrameReuse, AMovingSpriteRedrawsOnlyAroundItsOldAndNewPlace) {
  // Over a background stretched across most of the screen (drawn from its version stretched
  // once, which any area cuts exactly) and over a plain one, only the sprite's old and new
  // places are drawn, though the sprite itself is stretched too.
  for (const bool plain : {false, true}) {
    const std::string over = plain ? "over a plain background" : "over a stretched background";
    if (plain) {
      bg->SetSprite(nullptr);
      Frame();
    }
    for (int i = 1; i <= 5; ++i) {
      sprite->transform()->SetAnchoredPosition({200.f + i * 7.3f, -300.f - i * 3.1f});
      ExpectSameAsFullRedraw(over + ", step " + std::to_string(i));
    }
    sprite->transform()->SetAnchoredPosition({150, -250});
    Frame();
    const auto& f = DrawBatcher::Instance().lastFrame();
    EXPECT_TRUE(f.drawn) << over;
    EXPECT_TRUE(f.partial) << over;
    EXPECT_LT(f.area.w * f.area.h, kDesignWidth * kDesignHeight / 4) << over;
  }
}

TEST_F(FrameReuse, AStretchedCopyHeldStillComesFromItsStretchedVersionWithTheSamePixels) {
  // Tinted, translucent texels, over a stretched background: the version must not tint or
  // blend twice.
  auto late = MakeImage("late", canvas->transform(), {430, 640}, {143, 77}, Color(0.9f, 0.5f, 1, 0.6f));
  late->SetSprite(Sprite::Create(sheet, Rect(2, 1, 25, 19)));
  const size_t before = DrawBatcher::Instance().scaledCopies().Bytes();
  Frame();  // a new size is stretched on the fly
  auto onTheFly = CaptureFrame();
  EXPECT_EQ(DrawBatcher::Instance().scaledCopies().Bytes(), before);
  Frame();  // held still: from now on from its stretched version
  EXPECT_GT(DrawBatcher::Instance().scaledCopies().Bytes(), before);
  EXPECT_TRUE(DrawBatcher::Instance().lastFrame().drawn);
  EXPECT_EQ(FirstDifference(onTheFly, CaptureFrame()), "");
  ExpectSameAsFullRedraw("stretched version");
}

TEST_F(FrameReuse, AStretchedVersionIsMadeOnlyForASizeThatHoldsAndGoesWhenNotDrawn) {
  const size_t base = DrawBatcher::Instance().scaledCopies().Bytes();
  for (int i = 1; i <= 6; ++i) {  // a size tween: a new size every frame
    sprite->transform()->SetSizeDelta({157.f + 9 * i, 133.f + 5 * i});
    Frame();
  }
  EXPECT_LE(DrawBatcher::Instance().scaledCopies().Bytes(), base) << "versions made for passing sizes";
  Frame(2);
  const size_t held = DrawBatcher::Instance().scaledCopies().Bytes();
  EXPECT_GT(held, base);
  sprite->gameObject()->SetActive(false);
  Frame(3);
  EXPECT_LT(DrawBatcher::Instance().scaledCopies().Bytes(), held) << "a hidden picture's version stays";
}

TEST(DrawListGrowth, AScaledCopyReachingPastTheOutputEndsTheGrowthAtTheEdge) {
  DrawList list;
  DrawList::Op op;
  op.kind = DrawList::Kind::Copy;
  op.src = {0, 0, 10, 10};
  op.dst = {-50, 100, 200, 200};  // scaled, and partly left of the output
  list.Add(op, nullptr);
  const SDL_Rect full{0, 0, kDesignWidth, kDesignHeight};
  const SDL_Rect area = list.GrowToExact(SDL_Rect{10, 150, 20, 20}, full, 1, 1);
  // The on-screen part of the copy (with its margin), no more.
  EXPECT_EQ(area.x, 0);
  EXPECT_EQ(area.x + area.w, 153);
  EXPECT_EQ(area.y, 97);
  EXPECT_EQ(area.h, 206);
}

TEST_F(FrameReuse, ADimFromAOneColourTextureIsCutExactlyByARedraw) {
  auto quad = Texture::Create(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) quad->SetPixel(x, y, Color::White());
  quad->Apply();
  bg->SetSprite(nullptr);
  auto dim = MakeImage("dim", canvas->transform(), {384, 683}, {768, 1366}, Color(0.3f, 0.3f, 0.4f, 0.6f));
  dim->SetSprite(Sprite::Create(quad));
  Frame(3);
  sprite->transform()->SetAnchoredPosition({230, -320});
  ExpectSameAsFullRedraw("under a dim");
  sprite->transform()->SetAnchoredPosition({240, -330});
  Frame();
  const auto& f = DrawBatcher::Instance().lastFrame();
  EXPECT_TRUE(f.partial) << "a full-screen dim widened the redraw to the whole screen";

  // One texel off makes it a picture again.
  quad->SetPixel(3, 4, Color(1, 0, 0, 1));
  quad->Apply();
  ExpectSameAsFullRedraw("a dim that is no longer one colour");
  const auto shot = CaptureFrame();
  const Color c = PixelAt(shot, 336, 597);  // the middle of that texel
  EXPECT_GT(c.r, c.g) << "the red texel is not drawn";
}
