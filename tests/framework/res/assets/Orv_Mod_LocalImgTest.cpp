/*
 * Checks the reference counting of the sprite, texture and material modules against the number of
 * references the catalog holds. Sprites and textures are counted per request, and the catalog
 * reference is dropped at the last release, including a release that comes while the load is still
 * running. Atlas sprites add a level, as several sprites share one loaded atlas. Materials differ:
 * they come from lists in Orv_FrameConfig that must be filled before the module is initialised.
 * Results can be read only after enough frames have been stepped.
 */
#include "framework/core/Orv_FrameConfig.h"
#include "framework/res/assets/Orv_Mod_LocalImg.h"
#include "framework/res/assets/Orv_Mod_LocalTex.h"
#include "framework/res/assets/Orv_Mod_Material.h"
#include "tests/framework/res/assets/ResModuleFixture.h"

using namespace Orv_Runtime;
using engine::SpritePtr;

TEST_F(ResModuleTest, AtlasSpritesShareOneAtlasLoadAndCountReferences) {
  Orv_Mod_LocalImg img;
  Init(img);
  // The folder in the sprite path names the atlas: "UI/Atlas/Stone.png" is cut from
  // "UI/Atlas.spriteatlas", so both requests wait for the same load.
  auto a = img.LoadSpriteAsync("UI/Atlas/Stone.png");
  auto b = img.LoadSpriteAsync("UI/Atlas/Cell.png");
  EXPECT_TRUE(img.IsLoading("UI/Atlas.spriteatlas"));
  Frames(3);
  ASSERT_TRUE(a.Result());
  ASSERT_TRUE(b.Result());
  EXPECT_EQ(a.Result()->rect(), engine::Rect(0, 0, 2, 2));
  EXPECT_EQ(b.Result()->rect(), engine::Rect(2, 0, 2, 2));
  // Two sprites hold the atlas, but the catalog sees one reference.
  EXPECT_EQ(img.AtlasCount("UI/Atlas.spriteatlas"), 2);
  EXPECT_EQ(CatalogRefs("UI/Atlas.spriteatlas"), 1);

  auto c = img.LoadSpriteAsync("UI/Atlas/Stone.png");
  Frames(1);
  EXPECT_EQ(c.Result(), a.Result()) << "the cached sprite";
  EXPECT_EQ(img.SpriteCount("UI/Atlas/Stone.png"), 2);

  img.ReleaseSprite("UI/Atlas/Stone.png");
  // Stone was requested twice, so this second release brings it to zero. The atlas stays because
  // Cell still uses it.
  img.ReleaseSprite("UI/Atlas/Stone.png");
  EXPECT_TRUE(img.IsAtlasCached("UI/Atlas.spriteatlas"));
  img.ReleaseSprite("UI/Atlas/Cell.png");
  EXPECT_FALSE(img.IsAtlasCached("UI/Atlas.spriteatlas"));
  EXPECT_EQ(CatalogRefs("UI/Atlas.spriteatlas"), 0);

  // Starts as a non-null sprite, so that finding null later proves the callback ran.
  SpritePtr missing = std::make_shared<engine::Sprite>(nullptr, engine::Rect());
  img.LoadSprite("UI/Atlas/Nope.png", [&](SpritePtr s, const std::string& key) {
    missing = s;
    EXPECT_EQ(key, "UI/Atlas/Nope.png");
  });
  Frames(3);
  EXPECT_EQ(missing, nullptr);
  // Releasing a sprite that failed to load must leave the atlas reference at zero.
  img.ReleaseSprite("UI/Atlas/Nope.png");
  EXPECT_EQ(CatalogRefs("UI/Atlas.spriteatlas"), 0);
}

TEST_F(ResModuleTest, SpritesReleasedWhileLoadingAreGivenBack) {
  Orv_Mod_LocalImg img;
  Init(img);
  auto atlasSprite = img.LoadSpriteAsync("UI/Atlas/Stone.png");
  auto plain = img.LoadSpriteAsync("UI/Bg.png");
  // Released before any frame has run, so the loads have no user left when they end. The requests
  // still complete, with null, and the catalog references are given back.
  img.ReleaseSprite("UI/Atlas/Stone.png");
  img.ReleaseSprite("UI/Bg.png");
  Frames(3);
  ASSERT_TRUE(atlasSprite.IsDone());
  ASSERT_TRUE(plain.IsDone());
  EXPECT_EQ(atlasSprite.Result(), nullptr);
  EXPECT_EQ(plain.Result(), nullptr);
  EXPECT_EQ(CatalogRefs("UI/Atlas.spriteatlas"), 0);
  EXPECT_EQ(CatalogRefs("UI/Bg.png"), 0);

  // A stand-alone sprite: two requests, one load, given back after the second release.
  auto p1 = img.LoadSpriteAsync("UI/Bg.png");
  auto p2 = img.LoadSpriteAsync("UI/Bg.png");
  Frames(3);
  ASSERT_TRUE(p1.Result());
  EXPECT_EQ(p1.Result(), p2.Result());
  EXPECT_EQ(p1.Result()->size(), engine::Vec2(3, 2));
  EXPECT_EQ(CatalogRefs("UI/Bg.png"), 1);
  img.ReleaseSprite("UI/Bg.png");
  // Two requests were counted, so one release leaves the single catalog reference in place.
  EXPECT_EQ(CatalogRefs("UI/Bg.png"), 1);
  img.ReleaseSprite("UI/Bg.png");
  EXPECT_EQ(CatalogRefs("UI/Bg.png"), 0);
}

TEST_F(ResModuleTest, TexturesCountEveryLoadAndShareOneCatalogLoad) {
  Orv_Mod_LocalTex tex;
  Init(tex);
  auto a = tex.LoadTextureAsync("UI/Bg.png");
  engine::TexturePtr viaCallback;
  // The callback form and the awaited form add to the same count, so two releases are needed
  // below.
  tex.LoadTexture("UI/Bg.png", [&](engine::TexturePtr t, const std::string&) { viaCallback = t; });
  Frames(3);
  ASSERT_TRUE(a.Result());
  EXPECT_EQ(a.Result(), viaCallback);
  EXPECT_EQ(a.Result()->width(), 3);
  EXPECT_EQ(tex.TextureCount("UI/Bg.png"), 2);
  EXPECT_EQ(CatalogRefs("UI/Bg.png"), 1);
  tex.ReleaseTexture("UI/Bg.png");
  EXPECT_TRUE(tex.IsCached("UI/Bg.png"));
  tex.ReleaseTexture("UI/Bg.png");
  EXPECT_FALSE(tex.IsCached("UI/Bg.png"));
  EXPECT_EQ(CatalogRefs("UI/Bg.png"), 0);

  // The release cancels the one pending request: the result is null and no reference remains.
  auto gone = tex.LoadTextureAsync("UI/Bg.png");
  tex.ReleaseTexture("UI/Bg.png");
  Frames(3);
  EXPECT_EQ(gone.Result(), nullptr);
  EXPECT_EQ(CatalogRefs("UI/Bg.png"), 0);
}

TEST_F(ResModuleTest, MaterialsComeOnlyFromTheFrameworkLists) {
  {
    // Initialised before the lists are filled below, so both lookups return null and log which
    // list the asset has to be put in.
    Orv_Mod_Material mat;
    Init(mat);
    EXPECT_EQ(mat.GetMaterial(OrvAddressPath::Material::UIGrayMaterial), nullptr);
    EXPECT_NE(log.back().find(
                  "Can not get mat Common/Materials/UIGray.mat,please put it in FrameConfig.MaterialLoads"),
              std::string::npos);
    EXPECT_EQ(mat.CreateMaterial(std::string("UI/Gray.shader")), nullptr);
    EXPECT_NE(log.back().find("Can not get shader UI/Gray.shader,please put it in FrameConfig.ShaderLoads"),
              std::string::npos);
  }
  // The lists are filled before a new module is initialised, because it hands out only what they
  // name.
  Orv_FrameConfig::ShaderLoads = {"UI/Gray.shader"};
  Orv_FrameConfig::MaterialLoads = {"UI/Gray.mat", "UI/Missing.mat"};
  Orv_Mod_Material mat;
  Init(mat);
  auto shared = mat.GetMaterial("UI/Gray.mat");
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->effect(), engine::MaterialEffect::Gray);
  EXPECT_EQ(shared->GetFloat("_Blend"), 0.25f);
  auto mine = mat.GetMaterialInstance("UI/Gray.mat");
  ASSERT_TRUE(mine);
  EXPECT_NE(mine, shared);
  // The private copy is made once per key and then returned again, so its users share it, though
  // it is separate from the shared material.
  EXPECT_EQ(mat.GetMaterialInstance("UI/Gray.mat"), mine);
  // Changing the copy to 1 must leave the shared material at 0.25.
  mine->SetFloat("_Blend", 1);
  EXPECT_EQ(shared->GetFloat("_Blend"), 0.25f);
  auto made = mat.CreateMaterial(std::string("UI/Gray.shader"));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->shader(), "UI/Gray");
  // Being on the list is not enough: an entry with no content behind it gives null and does not
  // keep the other entries from loading.
  EXPECT_EQ(mat.GetMaterial("UI/Missing.mat"), nullptr);
  // The lists are static and outlive the test, so they are emptied for whatever runs next.
  Orv_FrameConfig::ShaderLoads.clear();
  Orv_FrameConfig::MaterialLoads.clear();
}
