/*
 * Checks text from font lookup through layout to the pixels on screen. The Fonts tests call Font,
 * GlyphAtlas and LayoutText directly, while the TextRender tests put Text components on the
 * fixture's canvas, run frames and measure the ink in a captured picture. GlyphAtlas is one
 * instance for the whole process, so glyphs from earlier tests stay in it, and its generation
 * counter shows whether the page has changed. Boxes are given with y growing downwards from the
 * top of the screen, while transforms and captured pixels count y upwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <tuple>
#include <vector>

#include "engine/render/RenderFixture.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"

using namespace engine;
using quillet::test::PresentationTest;

namespace {
// Does nothing unless the environment variable names a folder. The folder must exist already,
// since a stream that fails to open drops the picture without an error.
void MaybeSave(const TexturePtr& shot, const char* name) {
  if (const char* dir = std::getenv("QUILLET_TEST_SHOTS")) {
    auto png = shot->EncodeToPNG();
    std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<char*>(png.data()), png.size());
  }
}
// Share of pixels in a design-space box that differ from black.
float InkIn(const TexturePtr& shot, int x0, int y0, int x1, int y1, Color* sample = nullptr) {
  int ink = 0, total = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++total) {
      // Rows of the capture count from the bottom, so y is flipped: at a height of 1366, y = 0
      // reads row 1365. One box unit is taken as one pixel.
      const Color c = shot->GetPixel(x, shot->height() - 1 - y);
      // Ink means a channel above one half, so the faint edge pixels of a glyph do not count.
      if (std::max({c.r, c.g, c.b}) > 0.5f) {
        ++ink;
        // The last ink pixel in scan order wins. Without ink the caller's colour stays as it was.
        if (sample) *sample = c;
      }
    }
  return total ? float(ink) / total : 0;
}
}  // namespace

TEST(Fonts, DefaultFontFindsChineseThroughFallbacks) {
  const FontPtr& f = Font::Default();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->HasGlyph(U'A'));
  // ResolveFor gives the font that really holds the glyph, which may be a fallback and not f
  // itself.
  Font* zh = f->ResolveFor(U'\u4E2D');
  ASSERT_TRUE(zh);
  EXPECT_TRUE(zh->HasGlyph(U'\u4E2D'));
  EXPECT_FALSE(Font::SystemFontFiles().empty());
  std::string err;
  // A failed load returns null and puts the path, or the label passed with the bytes, into the
  // message, so a user can tell which font was at fault.
  EXPECT_FALSE(Font::FromFile("/nonexistent/font.ttf", &err));
  EXPECT_NE(err.find("/nonexistent/font.ttf"), std::string::npos);
  EXPECT_FALSE(Font::FromBytes({1, 2, 3, 4}, "junk", &err));
  EXPECT_NE(err.find("junk"), std::string::npos);
}

// One face serves every size: what a size measures and draws does not depend on the sizes
// asked for before it.
TEST(Fonts, SizesAskedForInAnyOrderMeasureAndDrawAsAlone) {
  const std::string path = Font::Default()->path();
  // Loads a fresh Font for one size, so nothing asked for earlier can influence it. The values are
  // copied into the tuple, since g refers to an entry owned by the atlas.
  auto alone = [&](int size) {
    auto f = Font::FromFile(path);
    const auto& g = GlyphAtlas::Instance().Get(*f, U'W', size);
    return std::tuple(f->Metrics(size).ascent, f->Metrics(size).lineSkip, f->Advance(U'W', size), g.width,
                      g.height);
  };
  // The sizes go up, down and back to ones already used, so a face left at the size of the
  // previous call would show.
  const int sizes[] = {12, 48, 20, 48, 12};
  std::vector<std::tuple<int, int, int, int, int>> expected;
  for (int size : sizes) expected.push_back(alone(size));
  // Makes sure that two sizes really measure differently; otherwise the comparisons below would
  // prove nothing.
  EXPECT_LT(std::get<0>(expected[0]), std::get<0>(expected[1]));
  auto shared = Font::FromFile(path);
  for (size_t i = 0; i < std::size(sizes); ++i) {
    const int size = sizes[i];
    const int advance = shared->Advance(U'W', size);
    const auto& g = GlyphAtlas::Instance().Get(*shared, U'W', size);
    const auto m = shared->Metrics(size);
    EXPECT_EQ(std::tuple(m.ascent, m.lineSkip, advance, g.width, g.height), expected[i]) << "size " << size;
  }
}

TEST(Fonts, LayoutWrapsAlignsAndReadsColourTags) {
  TextSettings s;
  s.fontSize = 20;
  s.color = Color::White();
  TextLayoutResult out;
  LayoutText("one two three four five six", s, Rect(0, 0, 120, 200), out);
  EXPECT_GT(out.lineCount, 1);
  // The rect is 120 wide; one unit over is tolerated.
  for (auto& g : out.glyphs) EXPECT_LE(g.rect.x + g.rect.width, 121.f) << char(g.ch);
  // Chinese wraps between characters.
  LayoutText("\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587", s, Rect(0, 0, 60, 200), out);
  // Ten characters of about 20 units do not fit into two lines of 60, and there is no space to
  // break at.
  EXPECT_GE(out.lineCount, 3);
  // Tags are not characters; they colour what they enclose.
  LayoutText("a<color=#FF0000>b</color>c", s, Rect(0, 0, 300, 50), out);
  ASSERT_EQ(out.glyphs.size(), 3u);
  EXPECT_EQ(out.glyphs[1].color, Color(1, 0, 0, 1));
  // The closing tag brings back the colour from the settings.
  EXPECT_EQ(out.glyphs[2].color, Color::White());
  // A malformed tag stays text.
  LayoutText("<colour=red>x", s, Rect(0, 0, 300, 50), out);
  // The twelve characters of the unknown tag and the x are laid out as plain text: 12 + 1 = 13.
  EXPECT_EQ(out.glyphs.size(), 13u);
  // Centre alignment: a short line's midpoint sits at the rect's centre.
  s.alignment = TextAlign::MiddleCenter;
  LayoutText("ii", s, Rect(-100, -50, 200, 100), out);
  ASSERT_EQ(out.glyphs.size(), 2u);
  // Half way between the left edge of the first glyph and the right edge of the second. The rect
  // runs from -100 to 100, so the target is 0, with 4 units allowed for the blank margins around
  // glyphs.
  const float mid = (out.glyphs[0].rect.x + out.glyphs[1].rect.x + out.glyphs[1].rect.width) / 2;
  EXPECT_NEAR(mid, 0, 4);
  Color c;
  EXPECT_TRUE(ParseHtmlColor("#00FF0080", c));
  // The last two digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(c.a, 0.5f, 0.01f);
  EXPECT_FALSE(ParseHtmlColor("#12345", c));
  EXPECT_FALSE(ParseHtmlColor("chartreuse-ish", c));
}

class TextRender : public PresentationTest {};

TEST_F(TextRender, EnglishAndChineseDrawAndAnUnchangedTextIsNotLaidOutAgain) {
  // Anchors the text to the top left corner of the canvas, so an anchored position of (384, -y)
  // centres it y units below the top edge. With y = 200 and a size of 600 x 80 it covers x 84 to
  // 684 and y 160 to 240, the box measured below.
  auto make = [&](const char* name, const std::string& s, float y, Color color) {
    auto obj = GameObject::Create(name, canvas->transform());
    obj->transform()->SetAnchors({0, 1}, {0, 1});
    obj->transform()->SetSizeDelta({600, 80});
    obj->transform()->SetAnchoredPosition({384, -y});
    auto t = obj->AddComponent<Text>();
    t->SetFontSize(48);
    t->SetColor(color);
    t->SetAlignment(TextAlign::MiddleCenter);
    t->SetText(s);
    return t;
  };
  auto en = make("en", "Best 128", 200, Color::White());
  auto zh = make("zh", "\u6700\u4F73\u8BB0\u5F55", 400, Color::White());
  auto tagged = make("tag", "<color=#00FF00>GO</color>", 600, Color::White());
  Frame();
  auto shot = CaptureFrame();
  MaybeSave(shot, "text");
  EXPECT_GT(InkIn(shot, 84, 160, 684, 240), 0.03f);
  EXPECT_GT(InkIn(shot, 84, 360, 684, 440), 0.03f);
  Color sample;
  // The component's own colour is white, so green ink here can only come from the tag.
  EXPECT_GT(InkIn(shot, 84, 560, 684, 640, &sample), 0.01f);
  EXPECT_GT(sample.g, 0.5f);
  EXPECT_LT(sample.r, 0.1f);
  // Nothing is placed in the lower part of the screen, so ink there would be stray glyph quads.
  EXPECT_LT(InkIn(shot, 0, 800, 768, 1366), 0.0001f);

  // Steady state: no layout, no glyph upload, no texture upload.
  const auto& chars = en->ForceMeshUpdate();
  // The space has an entry of its own, so indices into chars match positions in the string, but it
  // is not drawn.
  EXPECT_EQ(chars.size(), 8u);
  EXPECT_FALSE(chars[4].isVisible);  // the space
  // Any work left over from the forced update falls into this frame, before the counters are read.
  Frame();
  const uint64_t uploads = Texture::UploadCount();
  const uint64_t generation = GlyphAtlas::Instance().Generation();
  Frame(3);
  EXPECT_EQ(Texture::UploadCount(), uploads);
  EXPECT_EQ(GlyphAtlas::Instance().Generation(), generation);
  (void)zh;
  (void)tagged;
}

TEST_F(TextRender, EditedCharacterVerticesMoveWhatIsDrawn) {
  auto obj = GameObject::Create("wave", canvas->transform());
  obj->transform()->SetAnchors({0, 1}, {0, 1});
  obj->transform()->SetSizeDelta({600, 100});
  obj->transform()->SetAnchoredPosition({384, -300});
  auto t = obj->AddComponent<Text>();
  t->SetFontSize(60);
  t->SetColor(Color::White());
  t->SetAlignment(TextAlign::MiddleCenter);
  t->SetText("HHHH");
  Frame();
  auto before = CaptureFrame();
  // The text is centred 300 units below the top, so its 100 unit high rect covers y 250 to 350.
  EXPECT_GT(InkIn(before, 84, 250, 684, 350), 0.03f);
  // Lift every visible character by 200 units, as a text wave would.
  const auto& chars = t->ForceMeshUpdate();
  // Taken after ForceMeshUpdate, so the vertices belong to the same layout as the character
  // indices. A visible character owns four vertices in a row from its vertexIndex.
  auto& verts = t->Mesh().verts();
  for (auto& ci : chars)
    if (ci.isVisible)
      for (int k = 0; k < 4; ++k) verts[ci.vertexIndex + k].position.y += 200;
  // Marks the mesh as edited by hand, so that the next frame draws the moved vertices. Up is
  // positive, so 200 units of lift take the text from the box around y 300 to the one around y
  // 100.
  t->SetVerticesModified();
  Frame();
  auto after = CaptureFrame();
  EXPECT_LT(InkIn(after, 84, 250, 684, 350), 0.001f);
  EXPECT_GT(InkIn(after, 84, 50, 684, 150), 0.03f);
}

TEST_F(TextRender, GlyphPageGrowsKeepingItsGlyphsAndTextsKeepDrawing) {
  auto obj = GameObject::Create("label", canvas->transform());
  obj->transform()->SetAnchors({0, 1}, {0, 1});
  obj->transform()->SetSizeDelta({600, 80});
  obj->transform()->SetAnchoredPosition({384, -200});
  auto label = obj->AddComponent<Text>();
  label->SetFontSize(48);
  label->SetColor(Color::White());
  label->SetAlignment(TextAlign::MiddleCenter);
  label->SetText("Best 128");
  Frame();
  const float inkBefore = InkIn(CaptureFrame(), 84, 160, 684, 240);
  ASSERT_GT(inkBefore, 0.03f);

  GlyphAtlas& atlas = GlyphAtlas::Instance();
  Font& font = *Font::Default()->ResolveFor(U'\u4E00');
  // A copy and not a reference, so the old values are still there to compare after the page has
  // grown.
  const GlyphAtlas::Glyph b = atlas.Get(*Font::Default(), U'B', 48);
  const int heightBefore = atlas.pageHeight();
  // The page needs room to grow. Glyphs from earlier tests in the same process count towards its
  // height too.
  ASSERT_LT(heightBefore, GlyphAtlas::kPageSize);
  const uint64_t generation = atlas.Generation();
  // Large Chinese glyphs until the page has to grow.
  char32_t cp = U'\u4E00';
  while (atlas.pageHeight() == heightBefore && cp < U'\u9000') atlas.Get(font, cp++, 120);
  // The loop also ends at U+9000, so a page that never grows fails here and does not hang the
  // test.
  EXPECT_GT(atlas.pageHeight(), heightBefore);
  // Growth is in height alone; the width is at its full size from the start.
  EXPECT_EQ(atlas.pageWidth(), GlyphAtlas::kPageSize);
  EXPECT_GT(atlas.Generation(), generation);
  const GlyphAtlas::Glyph& again = atlas.Get(*Font::Default(), U'B', 48);
  // The glyph must come back with the coordinates it had before, not be drawn again at another
  // place.
  EXPECT_EQ(again.u, b.u);
  EXPECT_EQ(again.v, b.v);

  // The label lays itself out again against the taller page and draws as before.
  Frame();
  auto shot = CaptureFrame();
  // The comparison is with this label's own ink from before the growth, so wrong texture
  // coordinates show up as a changed share even if something is still drawn.
  EXPECT_NEAR(InkIn(shot, 84, 160, 684, 240), inkBefore, 0.002f);
  EXPECT_LT(InkIn(shot, 0, 300, 768, 1366), 0.0001f);
}
