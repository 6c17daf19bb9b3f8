/*
 * Renders small canvas scenes and probes single pixels of the captured frame to check placement,
 * tinting, draw order, clipping, fills and slicing. Each test builds its images, calls Frame() to
 * draw them and only then CaptureFrame(), so a later change needs another Frame() before a new
 * capture. Probe points are design coordinates with y counted from the top, picked a few units
 * either side of an expected edge or well inside a region.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "RenderFixture.h"
#include "engine/core/Application.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using quillet::test::PresentationTest;

namespace {
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

// Does nothing unless QUILLET_TEST_SHOTS is set; then "images" goes to images.png in that
// directory, replacing an older one. The directory must already exist, since ofstream does not
// create it, and a failed open is silent: the write is skipped and the test carries on.
void MaybeSave(const TexturePtr& shot, const char* name) {
  if (const char* dir = std::getenv("QUILLET_TEST_SHOTS")) {
    auto png = shot->EncodeToPNG();
    std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<char*>(png.data()), png.size());
  }
}
}  // namespace

class CanvasRender : public PresentationTest {};

TEST_F(CanvasRender, ImagesLandWhereTheirRectsAreWithTintsAndSprites) {
  Transform* c = canvas->transform();
  MakeImage("red", c, {100, 100}, {100, 100}, kRed);
  // A 2x2 sprite: top-left red, top-right green, bottom-left blue, bottom-right white.
  auto tex = Texture::Create(16, 16);
  // SetPixel counts rows from the bottom, so y >= 8 is the upper half of the picture.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      tex->SetPixel(x, y, y >= 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite));
  // Each texel is stretched to 12.5 pixels; point filtering keeps the quadrants from blending
  // where they meet.
  tex->SetFilterMode(TextureFilter::Point);
  tex->Apply();
  auto img = MakeImage("sprite", c, {400, 300}, {200, 200}, kWhite);
  img->SetSprite(Sprite::Create(tex));
  // Tinted half-grey: white sprite quadrant becomes grey.
  auto tinted = MakeImage("tinted", c, {600, 700}, {100, 100}, Color(0.5f, 0.5f, 0.5f, 1));
  // Unlike SetPixel, the sprite's rect counts y from the top: 10 to 13 there are rows 2 to 5 from
  // the bottom, inside the white quadrant. Counted from the bottom, the same rect would pick green
  // texels and fail the grey check.
  tinted->SetSprite(Sprite::Create(tex, Rect(10, 10, 4, 4)));  // white texels
  Frame();
  auto shot = CaptureFrame();
  // ASSERT ends the test here on a null capture, before the lines below dereference it.
  ASSERT_TRUE(shot);
  MaybeSave(shot, "images");
  EXPECT_EQ(shot->width(), kDesignWidth);
  EXPECT_EQ(shot->height(), kDesignHeight);
  ExpectColor(shot, 100, 100, kRed, "red centre");
  // The red image spans 50 to 150 on both axes, so 52 is just inside and 45 just outside.
  ExpectColor(shot, 52, 52, kRed, "red inner corner");
  ExpectColor(shot, 45, 45, kBlack, "outside red");
  ExpectColor(shot, 350, 250, kRed, "sprite top-left");
  ExpectColor(shot, 450, 250, kGreen, "sprite top-right");
  ExpectColor(shot, 350, 350, kBlue, "sprite bottom-left");
  ExpectColor(shot, 450, 350, kWhite, "sprite bottom-right");
  ExpectColor(shot, 600, 700, Color(0.5f, 0.5f, 0.5f), "tinted");
}

TEST_F(CanvasRender, SortOrderOverridesAndHierarchyOrderDecideWhatIsOnTop) {
  Transform* c = canvas->transform();
  MakeImage("under", c, {200, 200}, {200, 200}, kRed);
  MakeImage("over", c, {250, 250}, {200, 200}, kGreen);  // later sibling draws on top
  // A second, lower layer drawn first even though created later.
  auto low = MakeCanvas("Low", 500, 8000);
  MakeImage("low", low->transform(), {250, 250}, {400, 400}, kBlue);
  // A nested canvas that overrides sorting lifts its first-sibling child above "over".
  auto lifted = MakeImage("lifted", c, {300, 300}, {60, 60}, kWhite);
  // Index 0 puts it behind both siblings, and its 270 to 330 square lies wholly under "over", so
  // it stays hidden until its own canvas overrides the sorting.
  lifted->transform()->SetSiblingIndex(0);
  auto nested = lifted->gameObject()->AddComponent<Canvas>();
  Frame();
  auto shot = CaptureFrame();
  MaybeSave(shot, "sorting-before");
  ExpectColor(shot, 300, 300, kGreen, "not overriding: hierarchy order");
  // "over" starts at 150 and "under" at 100, so at 120 red lies directly above the lower layer's
  // blue. At 420 both have ended, while blue reaches 450.
  ExpectColor(shot, 120, 120, kRed, "red over the lower layer");
  ExpectColor(shot, 420, 420, kBlue, "lower layer where nothing covers it");
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(1001);
  Frame();
  shot = CaptureFrame();
  MaybeSave(shot, "sorting-after");
  ExpectColor(shot, 300, 300, kWhite, "override sorting lifts it");
}

TEST_F(CanvasRender, RectMaskClipsChildrenAndFillAmountCropsImages) {
  Transform* c = canvas->transform();
  // The mask's image is fully transparent, yet the child shows inside it: clipping follows the
  // rect, 150 to 250, not the image's alpha.
  auto mask = MakeImage("mask", c, {200, 200}, {100, 100}, Color(0, 0, 0, 0));
  mask->gameObject()->AddComponent<RectMask2D>();
  // Centred in the mask, the child would span 50 to 350 unclipped, so the black probes at x = 260
  // and y = 140 can only come from the mask.
  auto child = MakeImage("child", mask->transform(), {50, 50}, {300, 300}, kRed);
  (void)child;
  auto bar = MakeImage("bar", c, {500, 500}, {200, 40}, kGreen);
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  // The bar spans 400 to 600, so a quarter fills 400 to 450: 420 is green and 560 empty.
  bar->SetFillAmount(0.25f);
  auto pie = MakeImage("pie", c, {500, 800}, {200, 200}, kBlue);
  pie->SetType(Image::Type::Filled);
  pie->SetFillMethod(Image::FillMethod::Radial360);
  pie->SetFillOrigin(2);      // top
  pie->SetFillAmount(0.25f);  // clockwise from 12 to 3 o'clock: the top-right quarter
  Frame();
  auto shot = CaptureFrame();
  MaybeSave(shot, "mask-fill");
  ExpectColor(shot, 200, 200, kRed, "inside the mask");
  ExpectColor(shot, 160, 160, kRed, "inside near the mask corner");
  ExpectColor(shot, 260, 200, kBlack, "child outside the mask is clipped");
  ExpectColor(shot, 200, 140, kBlack, "above the mask");
  ExpectColor(shot, 420, 500, kGreen, "filled part");
  ExpectColor(shot, 560, 500, kBlack, "unfilled part");
  ExpectColor(shot, 550, 750, kBlue, "pie top-right");
  ExpectColor(shot, 450, 750, kBlack, "pie top-left empty");
  ExpectColor(shot, 550, 850, kBlack, "pie bottom-right empty");
}

TEST_F(CanvasRender, SlicedImagesKeepTheirBordersAndStretchTheCentre) {
  // 12x12 sprite: a 4-pixel red border around a green centre.
  auto tex = Texture::Create(12, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) tex->SetPixel(x, y, (x < 4 || x >= 8 || y < 4 || y >= 8) ? kRed : kGreen);
  tex->SetFilterMode(TextureFilter::Point);
  auto sprite = Sprite::Create(tex, Rect(0, 0, 12, 12), {0.5f, 0.5f}, SpriteBorder{4, 4, 4, 4});
  auto img = MakeImage("panel", canvas->transform(), {384, 400}, {300, 120}, kWhite);
  img->SetSprite(sprite);
  img->SetType(Image::Type::Sliced);
  Frame();
  auto shot = CaptureFrame();
  MaybeSave(shot, "sliced");
  // Borders stay 4 units wide (100 pixels per unit): the centre is green almost to the edge.
  ExpectColor(shot, 384, 400, kGreen, "centre");
  // The panel's left edge is 384 - 150 = 234 and its border ends at 238, so the probes at 236 and
  // 241 straddle that line.
  ExpectColor(shot, 384 - 150 + 2, 400, kRed, "left border");
  ExpectColor(shot, 384 - 150 + 7, 400, kGreen, "just inside the left border");
  ExpectColor(shot, 384, 400 - 60 + 2, kRed, "top border");
  ExpectColor(shot, 384 + 150 - 7, 400 + 60 - 7, kGreen, "inside the bottom-right corner");
  // Simple type stretches the whole sprite: its border becomes 100 units wide.
  img->SetType(Image::Type::Simple);
  Frame();
  shot = CaptureFrame();
  // 300 / 12 = 25 units per texel, so the border runs to 100 units. A probe 20 units in is red
  // here but would be green if the image were still sliced.
  ExpectColor(shot, 384 - 150 + 20, 400, kRed, "stretched border");
}

TEST_F(CanvasRender, RadialQuarterAndHalfFillsSweepFromTheirOrigins) {
  // Radial 90 from the bottom-left corner, clockwise: starts along the left edge.
  auto q = MakeImage("quarter", canvas->transform(), {200, 300}, {200, 200}, kRed);
  q->SetType(Image::Type::Filled);
  q->SetFillMethod(Image::FillMethod::Radial90);
  q->SetFillOrigin(0);
  // Half of 90 degrees sweeps from the left edge to the diagonal. Seen from the corner at (100,
  // 400), the probe at (130, 230) is about 10 degrees into the sweep and (270, 370) about 80, past
  // the 45 degree limit.
  q->SetFillAmount(0.5f);
  // Radial 180 from the bottom edge, clockwise: starts along the left half.
  auto h = MakeImage("half", canvas->transform(), {550, 300}, {200, 200}, kGreen);
  h->SetType(Image::Type::Filled);
  h->SetFillMethod(Image::FillMethod::Radial180);
  h->SetFillOrigin(0);
  // Half of 180 degrees around the bottom middle, (550, 400), ends pointing straight up, so the
  // left half is filled and the right half stays empty.
  h->SetFillAmount(0.5f);
  Frame();
  auto shot = CaptureFrame();
  MaybeSave(shot, "radial");
  ExpectColor(shot, 130, 230, kRed, "quarter: top-left filled");
  ExpectColor(shot, 270, 370, kBlack, "quarter: bottom-right empty");
  ExpectColor(shot, 480, 300, kGreen, "half: left filled");
  ExpectColor(shot, 620, 300, kBlack, "half: right empty");
}
