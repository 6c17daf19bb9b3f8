/*
 * Exercises the content catalog against small bundles written to a temporary folder. A load
 * returns a handle at once, and the handle completes in a later Update, so the tests request,
 * update and then look at the result. Assets are counted by reference and keep their bundle
 * loaded; when the last reference goes, the bundle stays open as an idle one until the budget or
 * an explicit call closes it. A counting provider sits between the catalog and the disk to show
 * when bundles are really opened and closed.
 */
#include <gtest/gtest.h>

#include "base/Files.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Console.h"
#include "engine/core/Task.h"
#include "tests/engine/content/ContentFixture.h"

using namespace engine;
using testfx::Bytes;

namespace {

// Records each call and passes it on to the real local provider, so bundles still load from disk.
// The lists hold bundle keys in call order, which lets tests tell a bundle that is merely idle
// from one that was given back.
class CountingProvider : public LocalBundleProvider {
 public:
  void Provide(ProvideHandle h) override {
    provided.push_back(h.Location().PrimaryKey);
    // The id after the catalog's transform hook has run, not the one stored in the location.
    lastId = h.TransformedInternalId();
    LocalBundleProvider::Provide(h);
  }
  void Release(const ResourceLocation* l, std::shared_ptr<IBundleResource> r) override {
    released.push_back(l->PrimaryKey);
    LocalBundleProvider::Release(l, r);
  }
  std::vector<std::string> provided, released;
  std::string lastId;
};

class ContentCatalogTest : public ::testing::Test {
 protected:
  // Packs three bundles, "tables", "ui" and "audio", and initializes the catalog from them. The
  // provider is set before the first load so that no bundle is opened uncounted.
  void SetUp() override {
    // The sink captures this, so TearDown must put the old one back before the fixture is
    // destroyed.
    m_OldSink = Console::SetSink([this](LogLevel l, const std::string& s) { log.push_back(s); });
    testfx::ContentBuilder b;
    // One 4x2 page cut into two 2x2 sprites side by side. Only Blue has a pivot of its own.
    nlohmann::json atlas = {
        {"pages", {"UI/Pack.spriteatlas.0.png"}},
        {"sprites",
         {{{"name", "Red"}, {"page", 0}, {"x", 0}, {"y", 0}, {"w", 2}, {"h", 2}},
          {{"name", "Blue"}, {"page", 0}, {"x", 2}, {"y", 0}, {"w", 2}, {"h", 2}, {"pivot", {0, 1}}}}}};
    b.Add("tables", {"TableDatas/TplMap.json", AssetType::Text, Bytes("[1,2]"), {"TableDatas"}})
        .Add("tables", {"TableDatas/TplSundry.json", AssetType::Text, Bytes("[3]"), {"TableDatas", "Small"}})
        .Add("tables", {"Texts/Other.txt", AssetType::Text, Bytes("other"), {"Small"}})
        .Add("ui", {"UI/Bg.png", AssetType::Texture, testfx::SolidPng(3, 2, 10, 20, 30)})
        .Add("ui", {"UI/Pack.spriteatlas", AssetType::SpriteAtlas, Bytes(atlas.dump())})
        .Extra("ui", "UI/Pack.spriteatlas.0.png", testfx::SolidPng(4, 2, 200, 0, 0))
        .Extra("ui", "UI/Bg.png.meta", Bytes(R"({"pivot":[0,0],"border":[1,1,1,1]})"))
        .Add("ui",
             {"UI/Gray.mat", AssetType::Material, Bytes(R"({"shader":"UI/Gray","floats":{"_Blend":0.5}})")})
        .Add("ui", {"UI/Gray.shader", AssetType::Shader, Bytes("UI/Gray\n")})
        .Add("ui", {"UI/Panel.prefab", AssetType::ObjectTemplate, Bytes(R"({"name":"Panel","children":[]})")})
        .Add("audio", {"Audio/win.mp3", AssetType::AudioClip, Bytes("ID3-not-really")});
    data = b.Write(dir.str());
    provider = std::make_shared<CountingProvider>();
    catalog.SetBundleProvider(provider);
    auto init = catalog.InitializeAsync(dir.str());
    // Initialization also completes only in Update, so its status means nothing before this call.
    catalog.Update();
    ASSERT_TRUE(init.Status() == OpStatus::Succeeded) << init.Error();
  }
  void TearDown() override { Console::SetSink(m_OldSink); }

  std::string BundleName(const std::string& base) const { return base + "_v1"; }

  // Declared before the catalog and therefore destroyed after it, so the folder is still there
  // while the catalog goes away.
  testfx::TempDir dir{"catalog"};
  CatalogData data;
  ContentCatalog catalog;
  std::shared_ptr<CountingProvider> provider;
  std::vector<std::string> log;
  Console::Sink m_OldSink;
};

}  // namespace

// Requests all loads first and updates once, which shows that a single Update can finish loads of
// different kinds from several bundles.
TEST_F(ContentCatalogTest, LoadsEveryKindOfAssetAndCompletesOnlyInUpdate) {
  auto text = catalog.LoadAssetAsync("TableDatas/TplMap.json");
  auto tex = catalog.LoadAssetAsync("UI/Bg.png", AssetType::Texture);
  // The same key loads as two asset types, a plain texture and a sprite. Each request gets its own
  // kind of object.
  auto sprite = catalog.LoadAssetAsync("UI/Bg.png", AssetType::Sprite);
  auto atlas = catalog.LoadAssetAsync("UI/Pack.spriteatlas");
  auto mat = catalog.LoadAssetAsync("UI/Gray.mat");
  auto shader = catalog.LoadAssetAsync("UI/Gray.shader");
  auto prefab = catalog.LoadAssetAsync("UI/Panel.prefab");
  auto clip = catalog.LoadAssetAsync("Audio/win.mp3");
  EXPECT_FALSE(text.IsDone());
  catalog.Update();
  ASSERT_TRUE(text.ResultAs<TextAsset>()) << text.Error();
  EXPECT_EQ(text.ResultAs<TextAsset>()->Text(), "[1,2]");
  ASSERT_TRUE(tex.ResultAs<TextureAsset>()) << tex.Error();
  EXPECT_EQ(tex.ResultAs<TextureAsset>()->Width(), 3);
  // The page colour 10, 20, 30 with full alpha is 0a, 14, 1e, FF in hex. Pixel (2, 1) is the
  // bottom-right one of the 3x2 image.
  EXPECT_EQ(testfx::PixelAt(*tex.ResultAs<TextureAsset>()->Texture(), 2, 1), 0x0a141eFFu);
  auto sp = sprite.ResultAs<SpriteAsset>();
  ASSERT_TRUE(sp) << sprite.Error();
  EXPECT_EQ(sp->Frame().width, 3);
  // Border and pivot come from the "UI/Bg.png.meta" entry packed next to the image, since the PNG
  // carries neither.
  EXPECT_EQ(sp->Frame().border[0], 1.f);
  EXPECT_EQ(sp->Sprite()->border().left, 1.f);
  EXPECT_EQ(sp->Frame().pivot, Vec2(0, 0));
  auto at = atlas.ResultAs<SpriteAtlasAsset>();
  ASSERT_TRUE(at) << atlas.Error();
  auto blue = at->GetSprite("Blue");
  ASSERT_TRUE(blue);
  EXPECT_EQ(blue->rect(), Rect(2, 0, 2, 2));
  EXPECT_EQ(blue->pivot(), Vec2(0, 1));
  // Sprites of an atlas share its page texture instead of copying their part of it.
  EXPECT_EQ(blue->texture(), at->Pages()[0]);
  EXPECT_NE(blue, at->GetSprite("Blue")) << "each request gets its own sprite object";
  EXPECT_FALSE(at->GetSprite("Green"));
  ASSERT_TRUE(mat.ResultAs<MaterialAsset>());
  EXPECT_EQ(mat.ResultAs<MaterialAsset>()->Shader(), "UI/Gray");
  EXPECT_EQ(mat.ResultAs<MaterialAsset>()->Material()->GetFloat("_Blend"), 0.5f);
  EXPECT_EQ(shader.ResultAs<ShaderAsset>()->Effect(), "UI/Gray");
  EXPECT_EQ(prefab.ResultAs<TemplateAsset>()->Root()["name"], "Panel");
  EXPECT_EQ(clip.ResultAs<AudioClipAsset>()->Bytes(), Bytes("ID3-not-really"));
  // One provide per bundle even though several assets share it.
  EXPECT_EQ(provider->provided.size(), 3u);
}

// Union lists the matches of the first key, then those of the next that are not listed yet.
// TplSundry carries both labels but appears once.
TEST_F(ContentCatalogTest, LabelsAndKeysResolveInUnionAndIntersection) {
  auto keys = [](const std::vector<LocationPtr>& ls) {
    std::vector<std::string> out;
    for (auto& l : ls) out.push_back(l->PrimaryKey);
    return out;
  };
  EXPECT_EQ(keys(catalog.Locate({"TableDatas"}, MergeMode::Union)),
            (std::vector<std::string>{"TableDatas/TplMap.json", "TableDatas/TplSundry.json"}));
  EXPECT_EQ(keys(catalog.Locate({"TableDatas", "Small", "UI/Bg.png"}, MergeMode::Union)),
            (std::vector<std::string>{"TableDatas/TplMap.json", "TableDatas/TplSundry.json",
                                      "Texts/Other.txt", "UI/Bg.png"}));
  EXPECT_EQ(keys(catalog.Locate({"TableDatas", "Small"}, MergeMode::Intersection)),
            (std::vector<std::string>{"TableDatas/TplSundry.json"}));
  // "Nothing" matches no asset, so UseFirst moves on to "Small", the first key that gives a
  // result.
  EXPECT_EQ(keys(catalog.Locate({"Nothing", "Small"}, MergeMode::UseFirst)),
            (std::vector<std::string>{"TableDatas/TplSundry.json", "Texts/Other.txt"}));
  // The type filters the matches. An image stored as a Texture is also found as a Sprite, but not
  // as Text.
  EXPECT_TRUE(catalog.Locate({"UI/Bg.png"}, MergeMode::Union, AssetType::Text).empty());
  EXPECT_EQ(catalog.Locate({"UI/Bg.png"}, MergeMode::Union, AssetType::Sprite).size(), 1u);
  // The asset's bundle is its dependency, with its request options.
  auto loc = catalog.Locate({"Audio/win.mp3"}, MergeMode::Union);
  ASSERT_EQ(loc[0]->Dependencies.size(), 1u);
  EXPECT_EQ(loc[0]->Dependencies[0]->PrimaryKey, BundleName("audio"));
  // The runtime path token in the catalog has been replaced by the folder given to
  // InitializeAsync.
  EXPECT_EQ(loc[0]->Dependencies[0]->InternalId, dir.str() + "/StandaloneLinux64/" + BundleName("audio"));
  EXPECT_EQ(loc[0]->Dependencies[0]->Data->BundleName, "audio");

  // One handle covers the whole list and holds one reference on each asset in it, so a single
  // Release gives them all back.
  auto all = catalog.LoadAssetsAsync({"TableDatas", "Small"}, MergeMode::Union, AssetType::Text);
  catalog.Update();
  auto list = all.ResultAs<AssetList>();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Items.size(), 3u);
  EXPECT_EQ(std::static_pointer_cast<TextAsset>(list->Items[2])->Text(), "other");
  EXPECT_EQ(catalog.RefCount("Texts/Other.txt"), 1);
  catalog.Release(all);
  EXPECT_EQ(catalog.RefCount("Texts/Other.txt"), 0);
  EXPECT_FALSE(catalog.IsBundleLoaded(BundleName("tables")));
}

// The helper releases each asset right after loading it, so every bundle it touches becomes idle
// at once.
TEST_F(ContentCatalogTest, IdleBundlesStayOpenWithinTheirBudgetMostRecentFirst) {
  auto load = [&](const char* key) {
    auto h = catalog.LoadAssetAsync(key);
    catalog.Update();
    EXPECT_TRUE(h.Result()) << key;
    catalog.Release(h);
  };
  // A sound played again and again opens its bundle once.
  for (int i = 0; i < 5; ++i) load("Audio/win.mp3");
  EXPECT_EQ(provider->provided, std::vector<std::string>{BundleName("audio")});
  EXPECT_TRUE(provider->released.empty());
  EXPECT_GT(catalog.IdleBundleBytes(), 0u);

  // Over the budget the least recently used goes first; a budget of 0 closes at once.
  load("Texts/Other.txt");
  EXPECT_EQ(catalog.IdleBundleCount(), 2u);
  // One byte less than both bundles together forces out exactly one. Audio was used before tables,
  // so audio goes.
  catalog.SetIdleBundleBudget(catalog.IdleBundleBytes() - 1);
  EXPECT_EQ(provider->released, std::vector<std::string>{BundleName("audio")});
  catalog.SetIdleBundleBudget(0);
  EXPECT_EQ(catalog.IdleBundleCount(), 0u);
  EXPECT_EQ(catalog.IdleBundleBytes(), 0u);
  EXPECT_EQ(provider->released.size(), 2u);
  // With the budget still 0, the bundle is closed as soon as the load is released, which makes the
  // third release.
  load("Audio/win.mp3");
  EXPECT_EQ(provider->released.size(), 3u);
}

// Two loads of one key before the update share one asset and one bundle open, yet each handle
// counts as its own reference.
TEST_F(ContentCatalogTest, SharesOneLoadPerKeyAndCountsReferences) {
  auto a = catalog.LoadAssetAsync("Audio/win.mp3");
  auto b = catalog.LoadAssetAsync("Audio/win.mp3");
  catalog.Update();
  ASSERT_TRUE(a.Result());
  EXPECT_EQ(a.Result(), b.Result());
  EXPECT_EQ(catalog.RefCount("Audio/win.mp3"), 2);
  EXPECT_EQ(provider->provided, std::vector<std::string>{BundleName("audio")});

  // A load of an asset that is already in memory still completes in the next update.
  auto c = catalog.LoadAssetAsync("Audio/win.mp3");
  EXPECT_FALSE(c.IsDone());
  catalog.Update();
  EXPECT_EQ(c.Result(), a.Result());
  EXPECT_EQ(catalog.RefCount("Audio/win.mp3"), 3);

  // A reference can be given back through the asset pointer as well as through a handle. This
  // takes the count from 3 to 2, and the next two releases bring it to 0.
  EXPECT_TRUE(catalog.ReleaseAsset(static_cast<Asset*>(a.Result().get())));
  catalog.Release(b);
  EXPECT_TRUE(catalog.IsBundleLoaded(BundleName("audio")));
  catalog.Release(c);
  EXPECT_EQ(catalog.RefCount("Audio/win.mp3"), 0);
  EXPECT_FALSE(catalog.IsBundleLoaded(BundleName("audio")));
  // Nobody holds the bundle: it waits open among the idle ones until they are closed.
  EXPECT_EQ(catalog.IdleBundleCount(), 1u);
  EXPECT_TRUE(provider->released.empty());
  catalog.CloseIdleBundles();
  EXPECT_EQ(provider->released, std::vector<std::string>{BundleName("audio")});
  // Giving back more than was taken is refused, not counted below zero.
  EXPECT_FALSE(catalog.ReleaseAsset(static_cast<Asset*>(a.Result().get())));
  catalog.Release(c);
  EXPECT_FALSE(log.empty());
}

// The release comes before the load has completed. The handle must still finish, so that anyone
// waiting on it is not left hanging, but it leaves no reference and no loaded bundle.
TEST_F(ContentCatalogTest, ReleasedWhileLoadingTakesNoReferenceAndUnloads) {
  auto a = catalog.LoadAssetAsync("UI/Bg.png");
  catalog.Release(a);
  catalog.Update();
  EXPECT_TRUE(a.IsDone());
  EXPECT_EQ(catalog.RefCount("UI/Bg.png"), 0);
  EXPECT_EQ(catalog.LoadedBundleCount(), 0u);
}

// A failed load must leave nothing behind that spoils the next one. The same key is tried with a
// damaged file, with no file and with the good file restored, and each attempt looks at the disk
// again.
TEST_F(ContentCatalogTest, DamagedOrMissingBundlesFailCleanlyAndCanBeRetried) {
  const std::string path = dir.str() + "/StandaloneLinux64/" + BundleName("audio");
  std::string err;
  auto good = *base::ReadFileBytes(path, &err);
  auto damaged = good;
  damaged[damaged.size() / 2] ^= 0x55;
  // The temporary stream is closed at the end of the statement, so the bytes are on disk before
  // the load starts.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(damaged.data()), damaged.size());
  auto a = catalog.LoadAssetAsync("Audio/win.mp3");
  catalog.Update();
  EXPECT_EQ(a.Status(), OpStatus::Failed);
  EXPECT_NE(a.Error().find("damaged: CRC"), std::string::npos) << a.Error();
  EXPECT_EQ(catalog.LoadedBundleCount(), 0u);

  std::filesystem::remove(path);
  auto b = catalog.LoadAssetAsync("Audio/win.mp3");
  catalog.Update();
  EXPECT_EQ(b.Status(), OpStatus::Failed);
  EXPECT_NE(b.Error().find("cannot open"), std::string::npos) << b.Error();

  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(good.data()), good.size());
  auto c = catalog.LoadAssetAsync("Audio/win.mp3");
  catalog.Update();
  EXPECT_EQ(c.Status(), OpStatus::Succeeded) << c.Error();

  // An unknown key is reported through the handle in the same way as a bad bundle, not by an
  // exception from the call.
  auto missing = catalog.LoadAssetAsync("No/Such.png");
  catalog.Update();
  EXPECT_EQ(missing.Status(), OpStatus::Failed);
  EXPECT_NE(missing.Error().find("\"No/Such.png\""), std::string::npos);
}

// Builds its own folder because the fixture always writes CRCs. Without one, the cut file has to
// be caught when the archive is opened.
TEST(ContentCatalogBundles, ATruncatedBundleWithoutCrcIsRefused) {
  testfx::TempDir dir("trunc");
  testfx::ContentBuilder b;
  b.Add("a", {"A/x.txt", AssetType::Text, testfx::Bytes(std::string(5000, 'x'))});
  b.Write(dir.str(), /*withCrc=*/false);
  const std::string path = dir.str() + "/StandaloneLinux64/a_v1";
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  ContentCatalog catalog;
  catalog.InitializeAsync(dir.str());
  catalog.Update();
  auto h = catalog.LoadAssetAsync("A/x.txt");
  catalog.Update();
  EXPECT_EQ(h.Status(), OpStatus::Failed);
  EXPECT_NE(h.Error().find("not a readable archive"), std::string::npos) << h.Error();
}

TEST_F(ContentCatalogTest, TransformHookRewritesInternalIds) {
  // The hook changes the path the provider receives. No file has the ".moved" name, so the load
  // fails, and that also shows the rewritten id was the one used.
  catalog.SetInternalIdTransform([&](const ResourceLocation& l) { return l.InternalId + ".moved"; });
  auto h = catalog.LoadAssetAsync("Audio/win.mp3");
  catalog.Update();
  EXPECT_EQ(provider->lastId, dir.str() + "/StandaloneLinux64/" + BundleName("audio") + ".moved");
  EXPECT_EQ(h.Status(), OpStatus::Failed);
}

TEST_F(ContentCatalogTest, FrameTasksAwaitLoads) {
  std::string got;
  Tasks::Clear();
  // The catalog and the output are passed as parameters, not captured. The lambda object is gone
  // after this statement while the coroutine is still suspended, and captures would be gone with
  // it.
  Tasks::Start([](ContentCatalog& c, std::string& out) -> Task {
    auto h = c.LoadAssetAsync("Texts/Other.txt");
    auto res = co_await h;
    out = std::dynamic_pointer_cast<TextAsset>(res)->Text();
    c.Release(h);
  }(catalog, got));
  // After this step the task is waiting on the load. Update completes the load, but the task
  // resumes only in the next Step.
  Tasks::Step();
  EXPECT_EQ(got, "");
  catalog.Update();
  Tasks::Step();
  EXPECT_EQ(got, "other");
  EXPECT_EQ(catalog.RefCount("Texts/Other.txt"), 0);
  Tasks::Clear();
}

TEST_F(ContentCatalogTest, InitializeReportsAMalformedCatalogByFile) {
  // Overwrites the fixture's catalog on disk. The fixture's own catalog has already read it, so a
  // second one is used to see the error.
  std::ofstream(dir.str() + "/catalog.json")
      << R"({"format":"quillet-catalog/1","bundles":[],"assets":[{"key":"x"}]})";
  ContentCatalog other;
  auto h = other.InitializeAsync(dir.str());
  other.Update();
  EXPECT_EQ(h.Status(), OpStatus::Failed);
  EXPECT_NE(h.Error().find("catalog.json"), std::string::npos);
  EXPECT_NE(h.Error().find("missing field \"type\""), std::string::npos) << h.Error();
  EXPECT_FALSE(other.IsInitialized());
}
