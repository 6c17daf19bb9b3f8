// Bundles fetched from a content store (nginx on loopback) by the game's bundle provider.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Files.h"
#include "boot/BundleDownload.h"
#include "boot/BundleMgr.h"
#include "boot/CustomContentBundleProvider.h"
#include "boot/WebRequestQueue.h"
#include "engine/content/BuiltinResources.h"
#include "engine/content/BundleArchive.h"
#include "engine/content/BundleWriter.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"
#include "engine/net/Web.h"
#include "support/ConsoleLines.h"
#include "support/NginxServer.h"

using namespace std::chrono_literals;
using quillet::test::NginxServer;
using Lines = quillet::test::ConsoleLines;
namespace fs = std::filesystem;

namespace {

struct BundleFile {
  // The base name, an underscore and the checksum of the bytes in decimal, as MakeBundle builds
  // it.
  std::string name;
  std::vector<uint8_t> bytes;
};

// The name contains the checksum of the finished file, so the bundle is written under a temporary
// name, read back, and the temporary file removed. The caller decides where the bytes finally go.
BundleFile MakeBundle(const std::string& dir, const std::string& base, const std::string& key,
                      const std::string& text) {
  const std::string tmp = dir + "/" + base + ".tmp";
  engine::WriteBundle(tmp, {{key, std::vector<uint8_t>(text.begin(), text.end()), true}});
  std::string err;
  auto bytes = *base::ReadFileBytes(tmp, &err);
  fs::remove(tmp);
  return {base + "_" + std::to_string(engine::Crc32(bytes.data(), bytes.size())), bytes};
}

void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// An application with one built-in bundle and one remote bundle (kept on the store).
class BundleDownloadTest : public ::testing::Test {
 protected:
  // Builds a small application folder and a store inside the server's own directory. The built-in
  // bundle's file is put only in the application and the remote one's only in the store, so a load
  // from the wrong place finds nothing. Paths are set before Restart, which creates the objects
  // that use them.
  void SetUp() override {
    if (!NginxServer::Available()) GTEST_SKIP() << "nginx not installed";
    ASSERT_TRUE(m_Server.Start()) << m_Server.LastError();
    m_App = m_Server.Dir() + "/app";
    m_Data = m_Server.Dir() + "/data";
    fs::create_directories(m_App);
    m_Local = MakeBundle(m_App, "common_local", "Common/Local/a.txt", "local text");
    m_Remote = MakeBundle(m_App, "windows_extra", "Windows/Extra/b.txt", "remote text");
    WriteBytes(fs::path(m_App) / "StandaloneLinux64" / m_Local.name, m_Local.bytes);
    WriteBytes(fs::path(m_Server.Root()) / m_Remote.name, m_Remote.bytes);

    engine::CatalogData c;
    c.ContentVersion = "1";
    auto bundle = [&](const BundleFile& f, const std::string& base, const std::string& id, int retries) {
      engine::CatalogBundle b;
      b.Name = f.name;
      b.InternalId = id;
      // The part of the file name after the last underscore, which is the checksum as text.
      // Options.Crc holds the same value as a number.
      b.Options.Hash = f.name.substr(f.name.rfind('_') + 1);
      b.Options.Crc = engine::Crc32(f.bytes.data(), f.bytes.size());
      b.Options.BundleName = base;
      b.Options.BundleSize = int64_t(f.bytes.size());
      b.Options.RetryCount = retries;
      c.Bundles.push_back(b);
    };
    bundle(m_Local, "common_local", "{RuntimePath}/StandaloneLinux64/" + m_Local.name, 0);
    // The recorded address is not the test server's; the transform in Restart redirects it. Two
    // retries mean three attempts, while the built-in bundle gets none.
    bundle(m_Remote, "windows_extra", "https://cdn.example/quillet/" + m_Remote.name, 2);
    c.Assets.push_back(
        {"Common/Local/a.txt", engine::AssetType::Text, {}, m_Local.name, "Common/Local/a.txt"});
    c.Assets.push_back(
        {"Windows/Extra/b.txt", engine::AssetType::Text, {}, m_Remote.name, "Windows/Extra/b.txt"});
    std::ofstream(m_App + "/catalog.json") << engine::CatalogToJson(c).dump(1);
    fs::create_directories(m_App + "/Version");
    std::ofstream(m_App + "/Version/BuildInBundleConfig.json")
        << R"({"AllRemote":false,"BuildInNames":[")" << m_Local.name << R"("],"RemoteNames":[")"
        << m_Remote.name << R"("]})";

    engine::AppInfo::SetPersistentDataPath(m_Data);
    engine::BuiltinResources::SetRoot(m_App);
    WebRequestQueue::Reset();
    BundleDownload::Install();
    Restart();
  }

  void TearDown() override {
    // The catalog goes first, while the bundle manager that its provider works with still exists.
    m_Catalog.reset();
    BundleMgr::ResetInstance();
    engine::BuiltinResources::SetRoot("");
  }

  // A fresh start of the application: bundle cache manager and catalog made again.
  void Restart() {
    // Drops everything held in memory but leaves the data folder alone, so a later load shows what
    // was really kept on disk.
    m_Catalog.reset();
    BundleMgr::ResetInstance();
    ASSERT_TRUE(BundleMgr::Instance().Initialize());
    m_Catalog = std::make_unique<engine::ContentCatalog>();
    m_Catalog->SetBundleProvider(std::make_shared<CustomContentBundleProvider>());
    const std::string store = m_Server.BaseUrl();
    // Only web addresses are rewritten: the file name is kept and put behind the loopback server's
    // address. Other ids, such as the built-in bundle's, pass through. The address is captured by
    // value because the catalog keeps the function after Restart returns.
    m_Catalog->SetInternalIdTransform([store](const engine::ResourceLocation& l) {
      if (l.InternalId.rfind("http", 0) != 0) return l.InternalId;
      return store + "/" + engine::FileNameOf(l.InternalId);
    });
    ASSERT_EQ(Drive(m_Catalog->InitializeAsync(m_App)).Status(), engine::OpStatus::Succeeded);
  }

  // Nothing advances unless this thread pumps the web requests and updates the catalog, so the
  // loop does both until the operation is done. The 15 s limit turns a hang into a failed check,
  // and the handle is returned either way.
  engine::ContentHandle Drive(engine::ContentHandle h) {
    const auto until = std::chrono::steady_clock::now() + 15s;
    while (!h.IsDone() && std::chrono::steady_clock::now() < until) {
      engine::Web::WaitForCompletion(2ms);
      engine::Web::Pump();
      m_Catalog->Update();
    }
    EXPECT_TRUE(h.IsDone());
    return h;
  }

  // Gives an empty string when the load fails. Error and text are copied out before Release, and
  // releasing lets a later load of the same key start afresh.
  std::string LoadText(const std::string& key, std::string* error = nullptr) {
    auto h = Drive(m_Catalog->LoadAssetAsync(key, engine::AssetType::Text));
    if (error) *error = h.Error();
    auto text = h.ResultAs<engine::TextAsset>();
    std::string out = text ? text->Text() : "";
    m_Catalog->Release(h);
    return out;
  }

  std::string CachePath(const std::string& name) const { return m_Data + "/ab/" + name; }
  std::string StorePath(const std::string& name) const { return "/" + name; }

  NginxServer m_Server;
  std::string m_App, m_Data;
  BundleFile m_Local, m_Remote;
  std::unique_ptr<engine::ContentCatalog> m_Catalog;
};

TEST_F(BundleDownloadTest, ADownloadedBundleIsCachedAndTheNextStartLoadsItWithoutARequest) {
  Lines lines;
  EXPECT_EQ(LoadText("Windows/Extra/b.txt"), "remote text");
  // Waits for the request to show up in the server's log, which may happen a little after the
  // client has its answer.
  EXPECT_EQ(m_Server.WaitForRequests(StorePath(m_Remote.name), 1), 1);
  EXPECT_EQ(lines.Count("DownloadThree\xEF\xBC\x9A" + m_Server.Url("/" + m_Remote.name)), 1);
  ASSERT_TRUE(fs::exists(CachePath(m_Remote.name)));
  std::string err;
  EXPECT_EQ(*base::ReadFileBytes(CachePath(m_Remote.name), &err), m_Remote.bytes);

  Restart();
  EXPECT_EQ(LoadText("Windows/Extra/b.txt"), "remote text");
  EXPECT_EQ(lines.Count("LoadTwo:" + CachePath(m_Remote.name)), 1);
  engine::Web::Pump();
  // The count is still 1 from the first load, so the load after the restart came from the cache
  // alone.
  EXPECT_EQ(m_Server.CountRequests(StorePath(m_Remote.name)), 1);

  // The built-in bundle never touches the network.
  EXPECT_EQ(LoadText("Common/Local/a.txt"), "local text");
  EXPECT_EQ(lines.Count("LoadOne:"), 1);
  EXPECT_EQ(m_Server.CountRequests(StorePath(m_Local.name)), 0);
}

TEST_F(BundleDownloadTest, TruncatedOrCorruptedBundlesAreNeverCachedAndCountAsFailedAttempts) {
  std::vector<uint8_t> cut(m_Remote.bytes.begin(), m_Remote.bytes.begin() + m_Remote.bytes.size() / 2);
  std::vector<uint8_t> flipped = m_Remote.bytes;
  // XOR with a value other than zero is sure to change the byte, and the length stays right, so
  // only the checksum can tell this bundle from the sound one.
  flipped[flipped.size() / 2] ^= 0x5A;
  std::vector<uint8_t> longer = m_Remote.bytes;
  longer.push_back('x');
  for (const auto& bad : {cut, flipped, longer}) {
    Lines lines;
    // Starts the count again, so the three requests expected below belong to this damaged variant
    // alone.
    m_Server.ClearLog();
    WriteBytes(fs::path(m_Server.Root()) / m_Remote.name, bad);
    std::string error;
    EXPECT_EQ(LoadText("Windows/Extra/b.txt", &error), "");
    EXPECT_NE(error.find("RemoteContentBundleProvider unable to load from url " +
                         m_Server.Url("/" + m_Remote.name)),
              std::string::npos)
        << error;
    EXPECT_EQ(m_Server.WaitForRequests(StorePath(m_Remote.name), 3), 3);  // RetryCount 2: three attempts
    EXPECT_EQ(lines.Count("retrying (2/2)"), 1);
    EXPECT_FALSE(fs::exists(CachePath(m_Remote.name)));
    // No marker may be left under the base name either, or it would name a file that was never
    // stored.
    EXPECT_FALSE(fs::exists(m_Data + "/ab/windows_extra"));
  }
  // Once the store is right again the bundle loads.
  WriteBytes(fs::path(m_Server.Root()) / m_Remote.name, m_Remote.bytes);
  // No restart comes between, so the failed loads must not have left a state that blocks the same
  // key.
  EXPECT_EQ(LoadText("Windows/Extra/b.txt"), "remote text");
}

TEST_F(BundleDownloadTest, AMissingBundleFailsAfterItsRetriesWithTheServerAnswer) {
  fs::remove(fs::path(m_Server.Root()) / m_Remote.name);
  Lines lines;
  std::string error;
  EXPECT_EQ(LoadText("Windows/Extra/b.txt", &error), "");
  // The final error carries the server's status line, and the retry lines before it are numbered
  // 1/2 and 2/2; the third failure is not followed by another retry.
  EXPECT_NE(error.find("result='HTTP/1.1 404'"), std::string::npos) << error;
  EXPECT_EQ(lines.Count("failed with error 'HTTP/1.1 404', retrying (1/2)..."), 1);
  EXPECT_EQ(lines.Count("failed with error 'HTTP/1.1 404', retrying (2/2)..."), 1);
  EXPECT_EQ(m_Server.WaitForRequests(StorePath(m_Remote.name), 3), 3);  // RetryCount 2: three attempts
  EXPECT_FALSE(fs::exists(CachePath(m_Remote.name)));
  EXPECT_FALSE(BundleMgr::Instance().IsBundleCache(m_Remote.name));
}

// Needs no server and no fixture, since the request is only built and never sent.
TEST(BundleDownloadRequest, OptionsShapeTheRequest) {
  MyContentBundleRequestOptions o;
  auto plain = BundleDownload::CreateWebRequest("https://cdn.example/a_1", o);
  EXPECT_EQ(plain.m_Method, "GET");
  // Nothing unbounded: the default time-out, the stall limit and the global size cap.
  EXPECT_EQ(plain.m_TimeoutSeconds, BundleDownload::s_DefaultTimeoutSeconds);
  EXPECT_GT(plain.m_TimeoutSeconds, 0);
  EXPECT_EQ(plain.m_StallSeconds, BundleDownload::s_StallSeconds);
  EXPECT_GT(plain.m_StallSeconds, 0);
  // With no bundle size in the options the body limit falls back to the global cap.
  EXPECT_EQ(plain.m_MaxBodyBytes, static_cast<std::size_t>(BundleDownload::kMaxBundleBytes));
  EXPECT_EQ(plain.m_RedirectLimit, 32);
  o.m_Timeout = 7;
  o.m_RedirectLimit = 2;
  o.m_BundleSize = 1234;
  auto shaped = BundleDownload::CreateWebRequest("https://cdn.example/a_1", o);
  EXPECT_EQ(shaped.m_TimeoutSeconds, 7);
  EXPECT_EQ(shaped.m_RedirectLimit, 2);
  // A size given by the catalog becomes the body limit, so a longer answer than announced is over
  // the limit.
  EXPECT_EQ(shaped.m_MaxBodyBytes, 1234u);
  // 1 << 40 is one tebibyte, above the cap, so the smaller of the two values is used.
  o.m_BundleSize = int64_t(1) << 40;  // a catalog's claim never lifts the cap
  EXPECT_EQ(BundleDownload::CreateWebRequest("https://cdn.example/a_1", o).m_MaxBodyBytes,
            static_cast<std::size_t>(BundleDownload::kMaxBundleBytes));
}

}  // namespace
