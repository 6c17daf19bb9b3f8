/*
 * Checks how downloaded textures and sprites are shared, counted and given back, and how the
 * preloaders hold references on top of that. The fixture serves generated images from nginx, puts
 * a counting fake in the local sprite slot and installs the real network modules. A load takes one
 * reference per call and needs one matching release; the object goes away with the last one. The
 * tests therefore compare two kinds of numbers: how many objects exist for a URL and how many
 * references are held on it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <random>

#include "framework/res/http/Orv_HttpUtil.h"
#include "framework/res/http/Orv_Mod_Http.h"
#include "framework/res/online/Orv_Mod_OnlineImg.h"
#include "framework/res/online/Orv_Mod_Preload.h"
#include "support/NginxServer.h"
#include "tests/framework/res/http/NetTestKit.h"

using namespace std::chrono_literals;
using namespace Orv_Runtime;
using quillet::test::NginxServer;

namespace {

// Catalog sprites for the sprite preloader: known keys load, others fail; every load and
// release is counted.
class FakeLocalImg : public IOrv_Mod_LocalImg {
 public:
  // Static because the framework creates and owns the module, so tests reach the counts through
  // the class. They outlive a single test and have to be cleared before use.
  static inline std::map<std::string, int> s_Loads, s_Releases;
  engine::Task Initialize() override { co_return; }
  void Running(float, float) override {}
  void LoadSprite(const std::string& path, Orv_SpriteCallback callback) override {
    ++s_Loads[path];
    engine::SpritePtr sprite;
    // rfind from position 0 is a prefix test: "Common/Pack/a.png" gets a 2x2 sprite,
    // "Nowhere/x.png" leaves it null. The callback runs before LoadSprite returns in both cases.
    if (path.rfind("Common/", 0) == 0) sprite = engine::Sprite::Create(engine::Texture::Create(2, 2));
    callback(sprite, path);
  }
  engine::Async<std::shared_ptr<engine::Sprite>> LoadSpriteAsync(const std::string& path) override {
    return engine::Async<std::shared_ptr<engine::Sprite>>::FromValue(nullptr);
  }
  void ReleaseSprite(const std::string& path) override { ++s_Releases[path]; }
};

// Random pixels hardly compress, so a 48x48 image stays near its raw 48 * 48 * 4 = 9216 bytes. The
// same seed gives the same pixels.
std::string NoisePng(int size, unsigned seed, const std::string& scratch) {
  auto s = engine::AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
  std::mt19937 rng(seed);
  auto* px = static_cast<uint8_t*>(s->pixels);
  // pitch is the length of a row in bytes, so size * pitch covers the whole pixel buffer,
  // including any padding.
  for (int i = 0; i < size * s->pitch; ++i) px[i] = static_cast<uint8_t>(rng());
  engine::SaveImageFile(s, scratch, engine::ImageFormat::Png);
  std::ifstream in(scratch, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class OnlineImgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!NginxServer::Available()) GTEST_SKIP() << "nginx not installed";
    m_Server =
        std::make_unique<NginxServer>(NginxServer::Options{"", "location /slow/ { limit_rate 24k; }\n", ""});
    ASSERT_TRUE(m_Server->Start()) << m_Server->LastError();
    m_Server->WriteFile("a.png", nettest::PngBytes(5, 4, 100, m_Server->Dir() + "/s.png"));
    engine::AppInfo::SetPersistentDataPath(m_Server->Dir() + "/data");
    // The factory has to be in its slot before InstallModules, which creates the modules.
    Orv::InstallModule(Orv_ModSlot::LocalImg, [] { return std::make_unique<FakeLocalImg>(); });
    nettest::InstallModules();
    m_Img = dynamic_cast<Orv_Mod_OnlineImg*>(Orv::OnlineImg);
    ASSERT_NE(m_Img, nullptr);
  }

  // Loads a sprite and pumps until the callback has run. done is kept apart from out because a
  // failed load also calls back, with null. Each successful call holds a reference that the test
  // gives back through ReleaseSprite.
  engine::SpritePtr LoadSprite(const std::string& url) {
    bool done = false;
    engine::SpritePtr out;
    m_Img->LoadSpriteOnline(
        url,
        [&](engine::SpritePtr s, const std::string&) {
          out = s;
          done = true;
        },
        false);
    EXPECT_TRUE(nettest::PumpUntil([&] { return done; }));
    return out;
  }

  std::unique_ptr<NginxServer> m_Server;
  Orv_Mod_OnlineImg* m_Img = nullptr;
};

TEST_F(OnlineImgTest, OneSpritePerUrlUntilTheLastReleaseDestroysSpriteAndTexture) {
  const std::string url = m_Server->Url("/a.png");
  auto first = LoadSprite(url);
  auto second = LoadSprite(url);
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->rect().width, 5.f);
  EXPECT_EQ(first->rect().height, 4.f);
  EXPECT_EQ(first->pivot().x, 0.5f);
  // SpritesOf counts objects and SpriteCount references: two loads share one sprite. Each sprite
  // load also takes a texture reference, hence 2 there as well.
  EXPECT_EQ(m_Img->SpritesOf(url), 1u);
  EXPECT_EQ(m_Img->SpriteCount(url), 2);
  EXPECT_EQ(m_Img->TextureCount(url), 2);

  // A weak pointer does not keep the texture alive. The two local sprites must be dropped as well,
  // or it could not expire with the last release.
  std::weak_ptr<engine::Texture> texture = first->texture();
  first.reset();
  second.reset();
  m_Img->ReleaseSprite(url);
  EXPECT_EQ(m_Img->SpritesOf(url), 1u);
  m_Img->ReleaseSprite(url);
  EXPECT_EQ(m_Img->SpritesOf(url), 0u);
  EXPECT_EQ(m_Img->TexturesOf(url), 0u);
  EXPECT_TRUE(texture.expired());
  EXPECT_EQ(m_Img->SpriteCount(url), 0);  // counts of released URLs stay at zero

  m_Img->ReleaseTexture2D(m_Server->Url("/never.png"));
  // -1 marks a URL that was never loaded, as opposed to 0 for one whose references were all given
  // back.
  EXPECT_EQ(m_Img->TextureCount(m_Server->Url("/never.png")), -1);
  m_Img->ReleaseSprite(url);  // nothing left to give back
  EXPECT_EQ(m_Img->TextureCount(url), 0);
}

TEST_F(OnlineImgTest, AFailedImageLogsAndCallsBackWithNull) {
  nettest::ConsoleCapture console;
  const std::string url = m_Server->Url("/missing.png");
  EXPECT_FALSE(LoadSprite(url));
  // The failure is reported twice, once by the texture load and once by the sprite load that sits
  // on it.
  EXPECT_EQ(console.Count("LoadTexture2DOnline " + url + " Texture fail"), 1);
  EXPECT_EQ(console.Count("LoadSpriteOnline " + url + " Texture is null"), 1);
  EXPECT_EQ(m_Img->TexturesOf(url), 0u);
}

TEST_F(OnlineImgTest, ReloadAddsATextureThatIsServedFromThenOn) {
  const std::string url = m_Server->Url("/a.png");
  std::vector<engine::TexturePtr> got;
  auto load = [&](bool reload) {
    m_Img->LoadTexture2DOnline(url, reload,
                               [&](engine::TexturePtr t, const std::string&) { got.push_back(t); });
    ASSERT_TRUE(nettest::PumpUntil([&] { return got.size() >= 1 && got.back(); }));
  };
  load(false);
  const auto before = got.size();
  load(true);
  // got already ends in a texture when load(true) checks its condition, so that call does not
  // wait; this line waits for the reloaded one.
  ASSERT_TRUE(nettest::PumpUntil([&] { return got.size() == before + 1; }));
  EXPECT_NE(got.front(), got.back());
  // The reload leaves the earlier texture in place, since its holder has not released it.
  EXPECT_EQ(m_Img->TexturesOf(url), 2u);
  got.clear();
  m_Img->LoadTexture2DOnline(url, false, [&](engine::TexturePtr t, const std::string&) { got.push_back(t); });
  ASSERT_EQ(got.size(), 1u);  // answered at once from memory
  // One reference for each of the three loads, including the one answered from memory.
  EXPECT_EQ(m_Img->TextureCount(url), 3);
}

TEST_F(OnlineImgTest, PreloadingTwiceHoldsTwoReferences) {
  auto* pre = Orv::Preload->Texture2D();
  const std::string url = m_Server->Url("/a.png");
  engine::Tasks::Start(pre->CoPreLoadOnlineTexture2D(url));
  ASSERT_TRUE(nettest::PumpUntil([&] { return pre->Count(url) == 1; }));
  pre->PreloadOnlineTexture2D(url);
  ASSERT_TRUE(nettest::PumpUntil([&] { return pre->Count(url) == 2; }));
  // Every hold of the preloader is backed by one texture reference, so both counts move together,
  // through the coroutine and the plain call alike.
  EXPECT_EQ(m_Img->TextureCount(url), 2);

  pre->UnloadPreloadOnlineTexture2D(url);
  EXPECT_EQ(pre->Count(url), 1);
  EXPECT_TRUE(pre->Find(url));
  EXPECT_EQ(m_Img->TexturesOf(url), 1u);
  pre->UnloadPreloadOnlineTexture2D(url);
  EXPECT_EQ(pre->Count(url), 0);
  EXPECT_FALSE(pre->Find(url));
  EXPECT_EQ(m_Img->TexturesOf(url), 0u);
  pre->UnloadPreloadOnlineTexture2D(url);  // not held: nothing given back
  EXPECT_EQ(m_Img->TextureCount(url), 0);
}

TEST_F(OnlineImgTest, AGroupOf25KeepsAtMost10InFlightAndPublishesProgress) {
  for (int i = 0; i < 25; ++i)
    m_Server->WriteFile("slow/" + std::to_string(i) + ".png", NoisePng(48, i, m_Server->Dir() + "/n.png"));
  auto* pre = Orv::Preload->Texture2D();
  auto* http = dynamic_cast<Orv_Mod_Http*>(Orv::Http);
  auto group = std::make_shared<Orv_OnlineTexture2DPreloadGroup>(true);
  for (int i = 0; i < 25; ++i) group->Add(m_Server->Url("/slow/" + std::to_string(i) + ".png"));
  group->Add(m_Server->Url("/slow/3.png"));        // no duplicates
  group->Add(m_Server->Url("/slow/missing.png"));  // fails: finished, holds nothing
  // 25 images, nothing for the repeated 3.png and one for the missing file: 25 + 0 + 1 = 26.
  ASSERT_EQ(group->GetList().size(), 26u);

  bool done = false;
  // The coroutine reaches its captures through the lambda object, so the lambda is a named local
  // that lives until the pump below has seen done.
  auto task = [&]() -> engine::Task {
    co_await pre->CoPreLoadOnlineTexture2D(group);
    done = true;
  };
  engine::Tasks::Start(task());
  size_t maxInFlight = 0;
  float lastProgress = 0;
  bool progressMonotonic = true;
  ASSERT_TRUE(nettest::PumpUntil(
      [&] {
        // The predicate runs on every turn of the loop, so it samples the downloads in flight and
        // the progress all along.
        maxInFlight = std::max(maxInFlight, http->OnlineImagesInFlight());
        progressMonotonic &= group->Progress >= lastProgress;
        lastProgress = group->Progress;
        return done;
      },
      60s));
  EXPECT_EQ(maxInFlight, 10u);
  EXPECT_EQ(pre->MaxInFlightSeen(), 10);
  EXPECT_TRUE(progressMonotonic);
  EXPECT_EQ(group->Progress, 1.f);
  EXPECT_EQ(group->GetList().size(), 26u);  // retained
  // The missing file counts towards the progress but is not held: 26 - 1 = 25.
  EXPECT_EQ(pre->HeldKeys(), 25u);

  pre->UnloadPreloadOnlineTexture2D(group);
  EXPECT_EQ(pre->HeldKeys(), 0u);
  EXPECT_EQ(m_Img->TexturesOf(m_Server->Url("/slow/0.png")), 0u);

  // Not retained: the list is emptied once loaded (from the image cache this time).
  auto once = std::make_shared<Orv_OnlineTexture2DPreloadGroup>();
  once->Add(m_Server->Url("/slow/1.png"));
  once->Add(m_Server->Url("/slow/2.png"));
  pre->PreloadOnlineTexture2D(once);
  ASSERT_TRUE(nettest::PumpUntil([&] { return pre->HeldKeys() == 2u && once->GetList().empty(); }));
  // Emptying the list also puts Progress back to 0, so 1 is not a lasting sign of completion for
  // such a group.
  EXPECT_EQ(once->Progress, 0.f);
  pre->UnloadAllPreloadOnlineTexture2D();
  EXPECT_EQ(pre->HeldKeys(), 0u);
  EXPECT_EQ(m_Img->TextureCount(m_Server->Url("/slow/1.png")), 0);
}

TEST_F(OnlineImgTest, SpritePreloaderHoldsCatalogSpritesAndGivesEveryReferenceBack) {
  auto* pre = Orv::Preload->Sprite();
  FakeLocalImg::s_Releases.clear();
  auto group = std::make_shared<Orv_LocalSpritePreloadGroup>(true);
  group->Add("Common/Pack/a.png");
  group->Add("Common/Pack/b.png");
  group->Add("Nowhere/x.png");
  bool done = false;
  auto task = [&]() -> engine::Task {
    co_await pre->CoPreLoadLocalSprite(group);
    // The explicit std::string selects the overload for a single key. It adds a second hold on
    // a.png, which the group already holds once.
    co_await pre->CoPreLoadLocalSprite(std::string("Common/Pack/a.png"));
    done = true;
  };
  engine::Tasks::Start(task());
  ASSERT_TRUE(nettest::PumpUntil([&] { return done; }));
  EXPECT_EQ(group->Progress, 1.f);
  EXPECT_EQ(pre->Count("Common/Pack/a.png"), 2);
  EXPECT_EQ(pre->Count("Nowhere/x.png"), 0);
  pre->UnloadAllPreloadLocalSprite();
  // Unloading everything releases once per hold, not once per key: twice for a.png, once for
  // b.png.
  EXPECT_EQ(FakeLocalImg::s_Releases["Common/Pack/a.png"], 2);
  EXPECT_EQ(FakeLocalImg::s_Releases["Common/Pack/b.png"], 1);
  // Uses count because operator[] would insert the key it looks for.
  EXPECT_EQ(FakeLocalImg::s_Releases.count("Nowhere/x.png"), 0u);
  EXPECT_EQ(pre->HeldKeys(), 0u);
}

TEST(Orv_PreloadGroup, KeepsInsertionOrderWithoutDuplicates) {
  Orv_LocalSpritePreloadGroup g;
  EXPECT_FALSE(g.IsRetain);
  // The second b is ignored and the first keeps its place, giving b, a, c; removing a leaves b, c.
  for (const char* k : {"b", "a", "b", "c"}) g.Add(k);
  g.Remove("a");
  EXPECT_EQ(g.GetList(), (std::list<std::string>{"b", "c"}));
  g.Progress = 0.5f;
  g.Clear();
  EXPECT_TRUE(g.GetList().empty());
  EXPECT_EQ(g.Progress, 0.f);
}

}  // namespace
