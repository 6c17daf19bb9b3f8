// Where the game's bundle provider takes each bundle from. Downloads are scripted through
// the provider's remote loader step; the real transport is tested with the network code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Files.h"
#include "boot/BundleMgr.h"
#include "boot/CustomContentBundleProvider.h"
#include "engine/content/BuiltinResources.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"
#include "tests/engine/content/ContentFixture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Builds a catalog of two bundles per test: `local_v1` stays in the application folder, while
// `remote_v1` is taken out of it and survives only as `remoteBytes` and a store URL. A test then
// either places a file in the cache or scripts a download, calls Load, and tells from the returned
// text and the logged prefixes which source was used.
class BundleProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so the previous one is kept in `m_Sink` for TearDown to put
    // back before `log` is destroyed.
    m_Sink = Console::SetSink([this](LogLevel, const std::string& s) { log.push_back(s); });
    AppInfo::SetPersistentDataPath(data.str());
    BuiltinResources::SetRoot(app.str());
    BundleMgr::ResetInstance();
    testfx::ContentBuilder b;
    b.Add("local", {"Local/a.txt", AssetType::Text, testfx::Bytes("from the app")});
    b.Add("remote", {"Remote/b.txt", AssetType::Text, testfx::Bytes("from the store")});
    cat = b.Write(app.str());
    // The remote bundle lives in the store, not in the application.
    const std::string remoteFile = app.str() + "/StandaloneLinux64/remote_v1";
    std::string err;
    // The bytes have to be read before the file is removed; the scripted downloads and the cache
    // test use them as the bundle's content.
    remoteBytes = *base::ReadFileBytes(remoteFile, &err);
    fs::remove(remoteFile);
    for (auto& bd : cat.Bundles)
      if (bd.Name == "remote_v1") {
        // The edits to `cat` must come before catalog.json is written below, or the catalog on
        // disk would still lack the store URL and the retry count.
        bd.InternalId = "https://store.invalid/content/remote_v1";
        // Leaves room for a second attempt, which the download test needs after its first, damaged
        // answer.
        bd.Options.RetryCount = 2;
      }
    std::ofstream(app.str() + "/catalog.json") << CatalogToJson(cat).dump();
    fs::create_directories(app.path / "Version");
    std::ofstream(app.path / "Version/BuildInBundleConfig.json")
        << R"({"AllRemote":false,"BuildInNames":["local_v1"],"RemoteNames":["remote_v1"]})";
    ASSERT_TRUE(BundleMgr::Instance().Initialize());
    catalog.SetBundleProvider(std::make_shared<CustomContentBundleProvider>());
    catalog.InitializeAsync(app.str());
    catalog.Update();
    ASSERT_TRUE(catalog.IsInitialized());
  }
  // The remote loader is static and the tests' loaders capture their locals by reference, so one
  // left installed would dangle once its test returns.
  void TearDown() override {
    CustomContentBundleResource::SetRemoteLoader(nullptr);
    BundleMgr::ResetInstance();
    BuiltinResources::SetRoot("");
    Console::SetSink(m_Sink);
  }
  // A single Update has to finish the load, scripted downloads included, since they complete
  // inside the loader call. The error and the text are copied out before the handle is released. A
  // failed load returns "", just as an empty asset would.
  std::string Load(const std::string& key, std::string* error = nullptr) {
    auto h = catalog.LoadAssetAsync(key);
    catalog.Update();
    if (error) *error = h.Error();
    auto t = h.ResultAs<TextAsset>();
    std::string text = t ? t->Text() : "";
    catalog.Release(h);
    return text;
  }
  int Logged(const std::string& prefix) const {
    int n = 0;
    // rfind with position 0 matches only at the start of a line: "LoadTwo:x" counts 1, "a
    // LoadTwo:" counts 0.
    for (auto& l : log) n += l.rfind(prefix, 0) == 0;
    return n;
  }

  testfx::TempDir data{"provider-data"}, app{"provider-app"};
  CatalogData cat;
  std::vector<uint8_t> remoteBytes;
  ContentCatalog catalog;
  std::vector<std::string> log;
  Console::Sink m_Sink;
};

}  // namespace

TEST_F(BundleProviderTest, ABuiltInBundleBeatsACachedFileOfTheSameName) {
  // Were the cache asked first, this unreadable file would be picked and the expected text would
  // not come back.
  std::ofstream(BundleMgr::Instance().GetBundleCachePath() + "/local_v1") << "garbage that is not a bundle";
  EXPECT_EQ(Load("Local/a.txt"), "from the app");
  EXPECT_EQ(Logged("LoadOne:" + app.str() + "/StandaloneLinux64/local_v1"), 1);
  EXPECT_EQ(Logged("LoadTwo:"), 0);
}

TEST_F(BundleProviderTest, ACachedBundleLoadsWithoutARequest) {
  int requests = 0;
  // This loader counts requests and never completes one, so the text can't have come from a
  // download.
  CustomContentBundleResource::SetRemoteLoader([&](auto&, const std::string&) { requests++; });
  BundleMgr::Instance().CacheBundle("remote_v1", remoteBytes);
  EXPECT_EQ(Load("Remote/b.txt"), "from the store");
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(Logged("LoadTwo:"), 1);
}

TEST_F(BundleProviderTest, ADownloadIsCheckedCachedAndLoaded) {
  std::vector<std::string> urls;
  int calls = 0;
  CustomContentBundleResource::SetRemoteLoader(
      [&](const std::shared_ptr<CustomContentBundleResource>& r, const std::string& url) {
        urls.push_back(url);
        if (calls++ == 0) {
          auto damaged = remoteBytes;
          // Flipping one bit keeps the size unchanged, so a size comparison alone would not notice
          // the damage.
          damaged[damaged.size() / 2] ^= 1;
          r->CompleteDownload(damaged);  // fails the CRC: not cached, retried
        } else {
          r->CompleteDownload(remoteBytes);
        }
      });
  EXPECT_EQ(Load("Remote/b.txt"), "from the store");
  EXPECT_EQ(urls, (std::vector<std::string>{"https://store.invalid/content/remote_v1",
                                            "https://store.invalid/content/remote_v1"}));
  // This prefix ends in a full-width colon, unlike the ASCII one in "LoadTwo:"; typing the ASCII
  // one here would count 0. The two lines are the damaged attempt and its retry.
  EXPECT_EQ(Logged("DownloadThree："), 2);
  EXPECT_TRUE(BundleMgr::Instance().IsBundleCache("remote_v1"));
  std::string err;
  EXPECT_EQ(*base::ReadFileBytes(BundleMgr::Instance().GetBundleCachePath() + "/remote_v1", &err),
            remoteBytes);
}

TEST_F(BundleProviderTest, WithoutADownloaderARemoteBundleIsAnInvalidPath) {
  std::string error;
  EXPECT_EQ(Load("Remote/b.txt", &error), "");
  EXPECT_NE(error.find("Invalid path in ContentBundleProvider: 'https://store.invalid/content/remote_v1'."),
            std::string::npos)
      << error;
}

TEST_F(BundleProviderTest, DownloadSizeCountsOnlyRemoteBundlesNotYetCached) {
  auto remote = catalog.Locate({"Remote/b.txt"}, MergeMode::Union);
  auto local = catalog.Locate({"Local/a.txt"}, MergeMode::Union);
  EXPECT_EQ(catalog.GetDownloadSize(local), 0);
  // The fixture's hash "v1" is not a content hash: the size counts whatever the cache holds.
  EXPECT_EQ(catalog.GetDownloadSize(remote), int64_t(remoteBytes.size()));
  EXPECT_THROW(CustomContentBundleProvider().Release(nullptr, nullptr), std::invalid_argument);
}
