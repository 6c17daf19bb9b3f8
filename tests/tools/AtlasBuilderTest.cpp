/*
 * Packs four solid-colour sprites into an atlas, decodes the page it yields and compares the
 * pixels of each frame, padding included, with the sprite's colour. Solid makes each source a
 * single colour, so a padding pixel copied from the sprite's edge has the same expected value as
 * one inside it. The sizes are mostly not multiples of the alignment, so a packer that only placed
 * sprites side by side would fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "tools/pack/AtlasBuilder.h"

using namespace quillet::pack;

namespace {
SourceSprite Solid(const std::string& name, int w, int h, std::array<uint8_t, 4> rgba) {
  SourceSprite s;
  s.name = name;
  s.sourceFile = name + ".png";
  s.width = w;
  s.height = h;
  for (int i = 0; i < w * h; ++i) s.rgba.insert(s.rgba.end(), rgba.begin(), rgba.end());
  return s;
}
}  // namespace

// The renderer keeps reduced copies of atlas pages down to a quarter of their size; a
// sprite that shared a 4 x 4 block with empty page or a neighbour would bleed there.
TEST(AtlasBuilder, SpritesSitOnAlignedCellsSurroundedByTheirOwnEdge) {
  const std::vector<SourceSprite> sprites = {
      Solid("red", 7, 5, {255, 0, 0, 255}), Solid("green", 10, 3, {0, 255, 0, 255}),
      Solid("blue", 1, 1, {0, 0, 255, 255}), Solid("grey", 13, 13, {90, 90, 90, 128})};
  const BuiltAtlas atlas = BuildAtlas(sprites, 64);
  ASSERT_EQ(atlas.pages.size(), 1u);
  int w = 0, h = 0;
  std::vector<uint8_t> page;
  DecodeSourceImage(atlas.pages[0].png, "page", w, h, page);
  EXPECT_EQ(w % kAtlasAlign, 0);
  EXPECT_EQ(h % kAtlasAlign, 0);
  ASSERT_EQ(atlas.frames.size(), sprites.size());
  for (const auto& f : atlas.frames) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.x % kAtlasAlign, 0);
    EXPECT_EQ(f.y % kAtlasAlign, 0);
    // Frames are matched by name, so the order in which the builder returns them does not matter.
    const auto& want =
        std::find_if(sprites.begin(), sprites.end(), [&](const auto& s) { return s.name == f.name; })->rgba;
    // The 7 x 5 sprite is checked over 7 + 2 * kAtlasPadding columns and 5 + 2 * kAtlasPadding
    // rows.
    for (int y = f.y - kAtlasPadding; y < f.y + f.height + kAtlasPadding; ++y)
      for (int x = f.x - kAtlasPadding; x < f.x + f.width + kAtlasPadding; ++x) {
        ASSERT_TRUE(x >= 0 && y >= 0 && x < w && y < h) << x << "," << y;
        const uint8_t* p = &page[(static_cast<size_t>(y) * w + x) * 4];
        ASSERT_TRUE(std::equal(p, p + 4, want.begin())) << "at " << x << "," << y;
      }
  }
}
