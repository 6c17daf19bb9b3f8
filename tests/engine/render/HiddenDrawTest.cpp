/*
 * Checks when earlier draws can be dropped because something opaque lies over them, and how a
 * texture comes to count as opaque. The first test fills a DrawList by hand, calls DropHidden and
 * counts what is left, so it needs no presentation. The second draws real textures through the
 * fixture and reads IsOpaque before and after the upload.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

using namespace engine;
using quillet::test::PresentationTest;

namespace {
DrawList::Op Copy(SDL_FRect dst, bool opaque, bool clipped = false) {
  DrawList::Op op;
  op.kind = DrawList::Kind::Copy;
  op.dst = dst;
  op.opaque = opaque;
  op.clipped = clipped;
  if (clipped) op.clip = SDL_Rect{0, 0, 10, 10};
  return op;
}
}  // namespace

// Only an opaque, unclipped operation over the whole output hides what was drawn before it.
TEST(DrawListHidden, OnlyAnOpaqueCoverOfTheWholeOutputDropsWhatIsUnderIt) {
  const SDL_FRect all{0, 0, 100, 200}, most{0, 0, 100, 199}, over{-5, -5, 110, 210};
  // A layout's float error is no gap; a start half a pixel in is.
  const SDL_FRect almost{0.00003f, 0, 100, 200}, shifted{0.6f, 0, 100, 200};
  const struct {
    const char* name;
    DrawList::Op cover;
    // Four operations go in: a clear, a small copy, the cover and another small copy. A cover that
    // hides leaves itself and the later copy, 2; one that doesn't leaves all 4.
    size_t left;
  } cases[] = {
      {"opaque over all", Copy(all, true), 2},
      {"opaque reaching past the edges", Copy(over, true), 2},
      {"translucent", Copy(all, false), 4},
      {"a row short", Copy(most, true), 4},
      {"clipped", Copy(all, true, true), 4},
      {"off by a float's error", Copy(almost, true), 2},
      {"starting past a pixel's centre", Copy(shifted, true), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    DrawList::Op clear;
    clear.kind = DrawList::Kind::Clear;
    list.Add(clear, nullptr);
    list.Add(Copy({10, 10, 20, 20}, false), nullptr);
    list.Add(c.cover, nullptr);
    list.Add(Copy({30, 30, 20, 20}, false), nullptr);
    list.DropHidden(1, 1, 100, 200);
    EXPECT_EQ(list.size(), c.left);
  }
  // A solid fill of the whole viewport hides too; the last cover counts.
  DrawList list;
  DrawList::Op fill;
  fill.kind = DrawList::Kind::Fill;
  // The fill has no dst set; this flag is what says it covers the viewport.
  fill.whole = true;
  fill.opaque = true;
  list.Add(Copy(all, true), nullptr);
  list.Add(fill, nullptr);
  list.Add(Copy({1, 1, 2, 2}, false), nullptr);
  list.DropHidden(1, 1, 100, 200);
  // The fill and the small copy remain; stopping at the first cover would leave 3.
  EXPECT_EQ(list.size(), 2u);
}

class TextureOpacity : public PresentationTest {};

// Opacity is learnt from what is uploaded, at every detail level.
TEST_F(TextureOpacity, KnownFromTheUploadedTexelsAtAnyLevel) {
  // At 64 units the 256 texels are drawn at a density of 0.25, which takes a reduced level; a
  // single clear texel must still count there.
  for (float size : {256.f, 64.f}) {
    for (bool hole : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "size " << size << (hole ? " with a clear texel" : ""));
      auto src = Texture::Create(256, 256);
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) src->SetPixel(x, y, Color(0.2f, 0.4f, 0.6f, 1));
      if (hole) src->SetPixel(100, 100, Color(0, 0, 0, 0));
      const auto png = src->EncodeToPNG();
      auto tex = Texture::DecodeLater(png.data(), png.size());
      ASSERT_TRUE(tex);
      EXPECT_FALSE(tex->IsOpaque()) << "nothing uploaded yet";
      auto img = MakeImage("img", canvas->transform(), {150, 150}, {size, size}, Color::White());
      img->SetSprite(Sprite::Create(tex));
      Frame();
      EXPECT_EQ(tex->IsOpaque(), !hole);
      // Each pass puts its image at the same spot, so the old one is hidden before the next is
      // drawn.
      img->gameObject()->SetActive(false);
    }
  }
}
