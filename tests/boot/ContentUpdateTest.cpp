// The content update at boot, end to end: version 1 of a content folder is installed,
// version 2 (a changed language table and a changed image) is published on a content
// store (nginx on loopback), and the boot step brings the game to version 2.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "boot/AddressMgr.h"
#include "boot/BootLoadingPanel.h"
#include "boot/BootMainConfig.h"
#include "boot/BundleMgr.h"
#include "boot/ContentUpdate.h"
#include "boot/WebRequestQueue.h"
#include "engine/content/BuiltinResources.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/net/ImageCodec.h"
#include "engine/net/RemoteCatalog.h"
#include "engine/net/Web.h"
#include "support/ConsoleLines.h"
#include "support/HostileStore.h"
#include "support/NginxServer.h"
#include "tables/SH_TableData.h"

using namespace std::chrono_literals;
using quillet::test::NginxServer;
using Lines = quillet::test::ConsoleLines;
namespace fs = std::filesystem;

namespace content_update_test {

// Used both as the path below the source folder and as the address the catalog loads the picture
// by, so the two must stay equal.
const char* kLogo = "Common/Pic/logo.png";

// A file that cannot be opened gives an empty string, which the callers' search for the expected
// text then reports.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Paints an 8 by 8 opaque picture in one colour with green at 0, so any single pixel tells which
// edition it came from. A failed ASSERT returns from this helper only, not from its caller.
void WriteLogo(const fs::path& path, uint8_t r, uint8_t b) {
  fs::create_directories(path.parent_path());
  auto s = engine::AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, r, 0, b, 255));
  ASSERT_TRUE(engine::SaveImageFile(s, path.string(), engine::ImageFormat::Png));
}

// Packs `src` into `out` with the packer the build made.
bool Pack(const fs::path& src, const fs::path& out, int version) {
  const fs::path tool = fs::path(QUILLET_BINARY_DIR) / "quillet-pack";
  const std::string cmd = tool.string() + " -q --res-version " + std::to_string(version) + " " +
                          src.string() + " " + out.string();
  return std::system(cmd.c_str()) == 0;
}

// Gives each test version 1 as the installed content and a store that serves version 2. The two
// differ in one English text and in the logo's colour, so BonusText and LogoColour show which
// edition is really in use, beyond what the version number says. Tests change the store's address
// or its files and then boot again.
class ContentUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!NginxServer::Available()) GTEST_SKIP() << "nginx not installed";
    if (!fs::exists(fs::path(QUILLET_BINARY_DIR) / "quillet-pack")) GTEST_SKIP() << "quillet-pack not built";
    ASSERT_TRUE(m_Server.Start()) << m_Server.LastError();
    const fs::path dir = m_Server.Dir();
    // Both editions are built from the same shipped tables, so only the deliberate changes below
    // can make their bundles differ.
    for (int v : {1, 2}) {
      const fs::path src = dir / ("src" + std::to_string(v));
      fs::create_directories(src);
      fs::copy(fs::path(QUILLET_SOURCE_DIR) / "content" / "TableDatas", src / "TableDatas",
               fs::copy_options::recursive);
      // Version 1 is red 220 and blue 0; version 2 is red 0 and blue 230. LogoColour is compared
      // with these pairs.
      WriteLogo(src / kLogo, v == 1 ? 220 : 0, v == 1 ? 0 : 230);
      if (v == 2) {
        std::string lang = Read(src / "TableDatas" / "TplLanguage.json");
        const std::string from = R"("English": "Bonus")";
        ASSERT_NE(lang.find(from), std::string::npos);
        lang.replace(lang.find(from), from.size(), R"("English": "Reward")");
        // The stream closes at the end of this statement, before Pack reads the folder.
        std::ofstream(src / "TableDatas" / "TplLanguage.json", std::ios::trunc) << lang;
      }
      ASSERT_TRUE(Pack(src, dir / ("packed" + std::to_string(v)), v));
    }
    std::string error;
    // Only packed2 is published. packed1 stays local and plays the part of the shipped content.
    ASSERT_TRUE(engine::PublishContentStore((dir / "packed2").string(), m_Server.Root(),
                                            "https://cdn.example/quillet", &error))
        << error;
    m_App = (dir / "packed1").string();
    // Downloads are kept below this folder, apart from the packed editions, so they outlast a
    // Restart within the test while packed1 stays unchanged.
    engine::AppInfo::SetPersistentDataPath((dir / "data").string());
    engine::AppInfo::SetContentPath(m_App);
    engine::BuiltinResources::SetRoot(m_App);
    engine::Prefs::Reload();
    WebRequestQueue::Reset();
    // Boot makes no boot screen, so nobody could answer the download question; this setting lets
    // the update go ahead without it.
    ContentUpdate::s_AutoConfirm = true;
    BootMainConfig::OssResDownloadUrl = m_Server.BaseUrl();
  }

  // The store address, the confirm flag, the catalog, the world, the bundle manager and the
  // language are process-wide, so they are put back here before another test runs.
  void TearDown() override {
    BootMainConfig::OssResDownloadUrl = "";
    ContentUpdate::s_AutoConfirm = false;
    engine::ContentCatalog::Instance().Reset();
    engine::World::Instance().Clear();
    BundleMgr::ResetInstance();
    engine::BuiltinResources::SetRoot("");
    SH_TableData::CurLanguage = Orv_Runtime::Language::Chinese;
  }

  // One turn of a hand-driven main loop: wait up to 1 ms for the network, deliver its results,
  // advance the catalog, then let the tasks run on. The tests have no frame loop of their own, so
  // each wait loop has to call this for the boot to move on.
  void Step() {
    engine::Web::WaitForCompletion(1ms);
    engine::Web::Pump();
    engine::ContentCatalog::Instance().Update();
    engine::Tasks::Step();
  }

  // Boot up to the hand-over: bundle cache, catalog, content update.
  // A start from nothing loaded: the catalog, the scene and the bundle manager begin again.
  bool Restart() {
    // Drops only what is in memory. The data folder is left alone, so a second start in the same
    // test finds the content downloaded by the first.
    engine::ContentCatalog::Instance().Reset();
    engine::World::Instance().Clear();
    BundleMgr::ResetInstance();
    return BundleMgr::Instance().Initialize();
  }
  // The boot screen of such a start (the tests answer its questions).
  std::shared_ptr<BootLoadingPanel> NewBootScreen() {
    // Call this after Restart, since Restart clears the world that holds the boot screen's object.
    return engine::GameObject::Create("BootScreen")->AddComponent<BootLoadingPanel>();
  }

  // Runs the chain that the boot follows: Restart, then DoInit, whose callback starts
  // ContentUpdate::Run, whose own callback marks the hand-over. Up to 60 seconds are allowed, as a
  // real download may lie in between.
  void Boot() {
    ASSERT_TRUE(Restart());
    bool handedOver = false;
    auto& address = Res::AddressMgr::Instance();
    engine::Tasks::Start(
        address.DoInit([&] { engine::Tasks::Start(ContentUpdate::Run([&] { handedOver = true; })); }));
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!handedOver && std::chrono::steady_clock::now() < until) Step();
    ASSERT_TRUE(handedOver);
  }

  // Loads the tables afresh from whatever content the catalog now uses and returns one text:
  // "Bonus" in version 1, "Reward" in version 2.
  std::string BonusText() {
    SH_TableData tables;
    // The edited entry is the English one, so English must be the default while the tables load.
    // It is set back to Chinese right after, before the lookup, which still answers in English.
    SH_TableData::DefaultLanguageName = "English";
    auto id = engine::Tasks::Start(tables.CoInitialize());
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (engine::Tasks::IsRunning(id) && std::chrono::steady_clock::now() < until) Step();
    SH_TableData::DefaultLanguageName = "Chinese";
    return tables.GetI18nString("Quillet_Text_04");
  }

  // Red and blue of the logo's first pixel, 0 to 255.
  std::pair<int, int> LogoColour() {
    // Loads the logo through the catalog as the game would, so the colour proves which bundle was
    // really read.
    auto& catalog = engine::ContentCatalog::Instance();
    auto h = catalog.LoadAssetAsync(kLogo, engine::AssetType::Sprite);
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!h.IsDone() && std::chrono::steady_clock::now() < until) Step();
    auto sprite = h.ResultAs<engine::SpriteAsset>();
    EXPECT_TRUE(sprite) << h.Error();
    // No colour has the value -1, so a failed load can never equal an expected pair.
    std::pair<int, int> rb{-1, -1};
    if (sprite) {
      const engine::Color c = sprite->Sprite()->texture()->GetPixel(0, 0);
      // The channels are fractions of 1, and 0.5 is added before the cut to int. Without it a 230
      // that comes back as 229.99 would read as 229.
      rb = {int(c.r * 255.f + 0.5f), int(c.b * 255.f + 0.5f)};
    }
    // Released after the pixel has been read, and also when the load failed.
    catalog.Release(h);
    return rb;
  }

  // Counts the requests that are not for the catalog files. The count runs over the server's whole
  // life, so a test that boots more than once must compare it with an earlier value.
  int BundleRequests() const {
    int n = 0;
    for (const auto& r : m_Server.Requests()) n += r.m_Uri.find("catalog_168") == std::string::npos;
    return n;
  }

  NginxServer m_Server;
  std::string m_App;
};

TEST_F(ContentUpdateTest, Version1BecomesVersion2AndStaysSoWithoutTheStore) {
  // Created before Boot so that the lines written during the start are counted.
  Lines lines;
  Boot();
  EXPECT_EQ(ContentUpdate::LastOutcome(), ContentUpdate::Outcome::Downloaded);
  EXPECT_EQ(engine::ContentCatalog::Instance().Data().ContentVersion, "2");
  EXPECT_GT(ContentUpdate::LastDownloadBytes(), 0);
  EXPECT_EQ(lines.Count("content update: downloaded 2 bundles"), 1);
  EXPECT_EQ(BonusText(), "Reward");
  EXPECT_EQ(LogoColour(), std::make_pair(0, 230));
  // Kept as the mark for the two later starts, neither of which may raise it.
  const int downloads = BundleRequests();
  EXPECT_EQ(downloads, 2);  // the table bundle and the picture bundle

  // The next start has no store at all and still shows version 2, from the cache.
  BootMainConfig::OssResDownloadUrl = "";
  Boot();
  EXPECT_EQ(ContentUpdate::LastOutcome(), ContentUpdate::Outcome::NoStore);
  EXPECT_EQ(lines.Count("content update: no content store is set; starting with the installed content"), 1);
  EXPECT_EQ(BonusText(), "Reward");
  EXPECT_EQ(LogoColour(), std::make_pair(0, 230));
  // The server is still up, so an unchanged count shows that the text and the colour came from the
  // cache.
  EXPECT_EQ(BundleRequests(), downloads);

  // With the store again: up to date, nothing downloaded.
  BootMainConfig::OssResDownloadUrl = m_Server.BaseUrl();
  Boot();
  EXPECT_EQ(ContentUpdate::LastOutcome(), ContentUpdate::Outcome::UpToDate);
  // With the store set again the catalog may be asked for, but the bundles already in the cache
  // are not fetched a second time.
  EXPECT_EQ(BundleRequests(), downloads);
}

TEST_F(ContentUpdateTest, AnUnreachableStoreStartsTheInstalledContentWithOneLine) {
  Lines lines;
  // Nothing listens on this port, so the connection itself fails, unlike a store that answers with
  // an error.
  BootMainConfig::OssResDownloadUrl = "http://127.0.0.1:" + std::to_string(quillet::test::UnusedPort());
  // There is no boot screen to ask on, so the update hands over by itself. With a screen, a
  // failing store raises a question instead, as the "Try again" test below shows.
  Boot();
  EXPECT_EQ(ContentUpdate::LastOutcome(), ContentUpdate::Outcome::Unreachable);
  // Exactly one line is expected, so repeated attempts must not repeat the message.
  EXPECT_EQ(lines.Count("content update: the content store at " + BootMainConfig::OssResDownloadUrl +
                        " cannot be reached"),
            1);
  EXPECT_EQ(BonusText(), "Bonus");
  EXPECT_EQ(LogoColour(), std::make_pair(220, 0));
}

TEST_F(ContentUpdateTest, DecliningTheDownloadKeepsTheInstalledContentAndAsksAgainNextTime) {
  // SetUp turned this on. With it off the download question goes to the boot screen, and the test
  // answers it.
  ContentUpdate::s_AutoConfirm = false;
  ASSERT_TRUE(Restart());
  auto panel = NewBootScreen();
  bool handedOver = false;
  auto& address = Res::AddressMgr::Instance();
  engine::Tasks::Start(
      address.DoInit([&] { engine::Tasks::Start(ContentUpdate::Run([&] { handedOver = true; })); }));
  // This one deadline covers both waits below: the dialog's appearance and the hand-over after the
  // answer.
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (!panel->m_CancleAction && std::chrono::steady_clock::now() < until) Step();
  // The action being filled in is the sign that the dialog is up. The update must stand still
  // until it is called, hence the check on handedOver.
  ASSERT_TRUE(panel->m_CancleAction) << "the dialog was not shown";
  EXPECT_FALSE(handedOver);
  panel->m_CancleAction();
  while (!handedOver && std::chrono::steady_clock::now() < until) Step();
  ASSERT_TRUE(handedOver);
  EXPECT_EQ(ContentUpdate::LastOutcome(), ContentUpdate::Outcome::Declined);
  EXPECT_EQ(engine::ContentCatalog::Instance().Data().ContentVersion, "1");
  EXPECT_EQ(BonusText(), "Bonus");
  // The question comes before any bundle is requested, so declining costs no download.
  EXPECT_EQ(BundleRequests(), 0);

  // The refusal is not remembered: the next start offers the same update and, now confirmed
  // automatically, downloads it.
  ContentUpdate::s_AutoConfirm = true;
  Boot();
  EXPECT_EQ(ContentUpdate::LastOutcome(), ContentUpdate::Outcome::Downloaded);
}

// A store that fails asks "Try again" / "Play offline": trying again once the store is back
// brings the update; playing offline starts what is installed and hands over at once.
TEST_F(ContentUpdateTest, AFailedStoreAsksAndTryAgainUpdatesOncePlayOfflineStartsTheInstalled) {
  ASSERT_TRUE(Restart());
  auto panel = NewBootScreen();
  const fs::path record = fs::path(m_Server.Root()) / "catalog_168.hash";
  // The record is moved out of the served folder and not deleted, so the same file can be put back
  // later.
  const fs::path away = fs::path(m_Server.Dir()) / "catalog_168.hash.away";
  ASSERT_TRUE(fs::exists(record));
  fs::rename(record, away);  // the store answers 404 for its catalog

  bool handedOver = false;
  auto& address = Res::AddressMgr::Instance();
  // Starts the chain without a Restart, so the caller must do that first. Both actions are cleared
  // so that one left from an earlier question is not taken for a new one. The panel is captured by
  // reference, so the lambdas here follow it when it is replaced further down.
  auto boot = [&] {
    handedOver = false;
    panel->m_ConfirmAction = nullptr;
    panel->m_CancleAction = nullptr;
    engine::Tasks::Start(
        address.DoInit([&] { engine::Tasks::Start(ContentUpdate::Run([&] { handedOver = true; })); }));
  };
  // True only when a question is up and the game has not been handed over. An early hand-over ends
  // the wait at once and gives false, as does the 20 second limit.
  auto waitForQuestion = [&] {
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!panel->m_ConfirmAction && !handedOver && std::chrono::steady_clock::now() < until) Step();
    return panel->m_ConfirmAction != nullptr && !handedOver;
  };
  auto waitForHandOver = [&] {
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!handedOver && std::chrono::steady_clock::now() < until) Step();
    return handedOver;
  };

  boot();
  ASSERT_TRUE(waitForQuestion()) << "a failed store did not ask";
  // The server did answer, with a 404. A store without its catalog has the same outcome as one
  // that cannot be connected to.
  EXPECT_EQ(ContentUpdate::LastOutcome(), ContentUpdate::Outcome::Unreachable);
  // Trying again against a store still failing asks again, and nothing starts meanwhile.
  auto tryAgain = std::exchange(panel->m_ConfirmAction, nullptr);
  // The slot was emptied before this call, so the next waitForQuestion can succeed only on a newly
  // asked question. With the old action still in place it would return at once.
  tryAgain();
  ASSERT_TRUE(waitForQuestion()) << "trying again against a failing store did not ask again";

  fs::rename(away, record);  // the store is back
  // The retry goes on within the same run, with no Restart in between, and must notice that the
  // store has recovered.
  tryAgain = std::exchange(panel->m_ConfirmAction, nullptr);
  tryAgain();
  ASSERT_TRUE(waitForHandOver());
  EXPECT_EQ(ContentUpdate::LastOutcome(), ContentUpdate::Outcome::Downloaded);
  EXPECT_EQ(engine::ContentCatalog::Instance().Data().ContentVersion, "2");
  EXPECT_EQ(BonusText(), "Reward");

  // The store fails again: "Play offline" starts the installed (now version 2) content.
  fs::rename(record, away);
  // The in-memory state goes but the downloaded version 2 stays in the data folder, so that is
  // what "installed" means from here on.
  ASSERT_TRUE(Restart());
  panel = NewBootScreen();
  boot();
  ASSERT_TRUE(waitForQuestion());
  // In this question the cancel action is "Play offline" and the confirm action is "Try again".
  auto offline = std::exchange(panel->m_CancleAction, nullptr);
  offline();
  ASSERT_TRUE(waitForHandOver());
  EXPECT_EQ(engine::ContentCatalog::Instance().Data().ContentVersion, "2");
  EXPECT_EQ(BonusText(), "Reward");
  EXPECT_EQ(LogoColour(), std::make_pair(0, 230));
}

// Downloaded content that fails at start after all hands over to the shipped content in
// the same run, and is gone for the next start; on the shipped content there is nothing
// to fall back to.
TEST_F(ContentUpdateTest, DownloadedContentThatCannotStartFallsBackToTheShipped) {
  Boot();
  // The fallback can be tested only while downloaded content is in use, so the test stops here if
  // the update did not happen.
  ASSERT_EQ(engine::ContentCatalog::Instance().Data().ContentVersion, "2");
  // Takes effect without a new start: the catalog reports version 1 right after the call, and the
  // tables loaded next come from the shipped content.
  EXPECT_TRUE(ContentUpdate::FallBackToShipped("the tables cannot be loaded"));
  EXPECT_EQ(engine::ContentCatalog::Instance().Data().ContentVersion, "1");
  EXPECT_EQ(BonusText(), "Bonus");
  EXPECT_FALSE(ContentUpdate::FallBackToShipped("again")) << "the shipped content is in use";
  // With the store still set, the next start would download version 2 again and hide whether the
  // cached copy was really dropped.
  BootMainConfig::OssResDownloadUrl = "";
  Boot();
  EXPECT_EQ(engine::ContentCatalog::Instance().Data().ContentVersion, "1") << "dropped for good";
}

// "Play offline" is there while the store is asked and while the bundles come, and ends the
// update at once with the installed content.
TEST_F(ContentUpdateTest, PlayOfflineEndsTheUpdateAtAnyMoment) {
  using Fault = quillet::test::HostileStore::Fault;
  // True once something other than the two catalog files was requested. One .hash, one .json and
  // one bundle give 3 > 2; the catalog files alone give 2 > 2, which is false.
  auto BundleAsked = [](const quillet::test::HostileStore& store) {
    return store.Total() > store.Count("/catalog_168.hash") + store.Count("/catalog_168.json");
  };
  for (const std::string phase : {"catalog_168.hash", ""}) {
    SCOPED_TRACE(phase.empty() ? "while the bundles come" : "while the store is asked");
    quillet::test::HostileStore store(m_Server.Root());
    ASSERT_TRUE(store.Start());
    // Slow enough that the transfer is still running when the button is pressed: at 64 bytes a
    // second, 6400 bytes take 100 seconds.
    store.TrickleBytesPerSecond = 64;
    store.Set(phase, Fault::Trickle);
    BootMainConfig::OssResDownloadUrl = store.BaseUrl();
    ASSERT_TRUE(Restart());
    auto panel = NewBootScreen();
    bool handedOver = false;
    engine::Tasks::Start(Res::AddressMgr::Instance().DoInit(
        [&] { engine::Tasks::Start(ContentUpdate::Run([&] { handedOver = true; })); }));
    // Offered from the start, and still there once the bundles are on their way.
    const auto until = std::chrono::steady_clock::now() + 20s;
    // Goes on until the button is offered and the request of this phase has reached the store, so
    // the press falls in the middle of a transfer. It also stops on a hand-over or after 20
    // seconds, and the two asserts below tell those cases apart.
    while (!handedOver && std::chrono::steady_clock::now() < until &&
           !(panel->m_PlayOfflineAction && (phase.empty() ? BundleAsked(store) : store.Total() > 0)))
      Step();
    ASSERT_TRUE(panel->m_PlayOfflineAction) << "no Play offline";
    ASSERT_FALSE(handedOver);
    const auto pressed = std::chrono::steady_clock::now();
    // The slot is emptied before the action runs, so the action is called once and no stale copy
    // stays behind.
    std::exchange(panel->m_PlayOfflineAction, nullptr)();
    while (!handedOver && std::chrono::steady_clock::now() < pressed + 5s) Step();
    ASSERT_TRUE(handedOver);
    // The loop above allows 5 seconds but the limit is 1, so a slow ending is reported as slow and
    // not as a missing hand-over.
    EXPECT_LT(std::chrono::steady_clock::now() - pressed, 1s);
    EXPECT_EQ(ContentUpdate::LastOutcome(), ContentUpdate::Outcome::Offline);
    // Bundles that had begun to arrive must not count as an update. The second phase also relies
    // on this, since it needs version 1 still installed.
    EXPECT_EQ(engine::ContentCatalog::Instance().Data().ContentVersion, "1");
    store.Stop();
  }
}

// Needs neither the store nor the packer, so it is outside the fixture and runs without nginx too.
TEST(ContentUpdateText, SizesAndQuestion) {
  // A size below one kilobyte is shown as 1 KB, never as 0.
  EXPECT_EQ(ContentUpdate::SizeText(1), "1 KB");
  EXPECT_EQ(ContentUpdate::SizeText(340 * 1024), "340 KB");
  // 1258291 / 1048576 is 1.1999998, which one decimal shows as 1.2.
  EXPECT_EQ(ContentUpdate::SizeText(1258291), "1.2 MB");
  EXPECT_NE(ContentUpdate::ConfirmText(2048).find("(2 KB)"), std::string::npos);
}

}  // namespace content_update_test
