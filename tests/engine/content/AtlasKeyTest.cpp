/*
 * Checks, through a table of keys, how a sprite key is split into the address of an atlas and the
 * name of a sprite inside it.
 */
#include <gtest/gtest.h>

#include "engine/content/AtlasKey.h"

// For "P/Atlas/Group/Sub/Deep/name.png" the part before "/Atlas/" and the first folder after it
// give "P/Group.spriteatlas"; deeper folders are dropped. With no folder after it, the atlas is
// "P/Atlas.spriteatlas".
TEST(AtlasKey, ResolvesSpriteKeysToAtlasAndName) {
  struct Case {
    const char* key;
    bool isAtlas;
    const char* address;
    const char* sub;
  } cases[] = {
      {"Common/Pack/Atlas/Stone.png", true, "Common/Pack/Atlas.spriteatlas", "Stone"},
      {"P/Atlas/Group/name.png", true, "P/Group.spriteatlas", "name"},
      {"P/Atlas/Group/Sub/Deep/name.png", true, "P/Group.spriteatlas", "name"},
      {"P/Atlas/NoExtension", true, "P/Atlas.spriteatlas", "NoExtension"},
      {"P/Atlas/Group/with.two.dots.png", true, "P/Group.spriteatlas", "with.two.dots"},
      {"Common/Pack/Bg.png", false, "Common/Pack/Bg.png", ""},
      {"Atlas/Top.png", false, "Atlas/Top.png", ""},            // "/Atlas/" needs a folder before it
      {"A/Atlas/B/Atlas/x.png", true, "A/B.spriteatlas", "x"},  // the first "/Atlas/" decides
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const auto a = engine::ResolveAtlasAddress(c.key);
    EXPECT_EQ(a.isAtlas, c.isAtlas);
    EXPECT_EQ(a.assetAddress, c.address);
    EXPECT_EQ(a.subAsset, c.sub);
  }
}
