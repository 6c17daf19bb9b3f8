/*
 * Tests publishing a packed content folder as a web store and updating a catalog from it, over
 * real HTTP against a local nginx. SetUp writes two small folders, versions 1 and 2; the client
 * starts from v1 while the tests publish v2 into the server's root. A check compares the store's
 * hash file with the one recorded in the cache folder, and an update downloads the catalog and
 * verifies it against that hash. Asynchronous catalog work goes through Drive, since nothing
 * completes unless Web and the catalog are pumped. The suite is skipped without nginx.
 */
#include "engine/net/RemoteCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/net/Web.h"
#include "support/HostileStore.h"
#include "support/NginxServer.h"

using namespace std::chrono_literals;
using quillet::test::NginxServer;
namespace fs = std::filesystem;

namespace {

// Creates the parent folders first, as ofstream does not. The temporary stream closes at the end
// of its statement, so the bytes can be read back at once.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A packed folder with one local bundle (and one remote when asked) and one asset in each.
void WritePacked(const fs::path& dir, const std::string& version, const std::string& bundleBytes) {
  engine::CatalogData c;
  c.ContentVersion = version;
  // The hash of the bytes is part of the bundle name, so "bundle one" and "bundle two" get
  // different names. The asset must refer to the bundle by this full name.
  const std::string hash = engine::Md5HexOf(bundleBytes);
  engine::CatalogBundle b;
  b.Name = "common_pack_" + hash;
  // The path after the token mirrors where the bundle is written below. Publishing replaces this
  // id with a URL.
  b.InternalId = std::string(engine::kRuntimePathToken) + "/" + c.PlatformFolder + "/" + b.Name;
  b.Options.Hash = hash;
  b.Options.BundleName = "common_pack";
  b.Options.BundleSize = static_cast<int64_t>(bundleBytes.size());
  c.Bundles.push_back(b);
  engine::CatalogAsset a;
  a.Key = "Common/Pack/a.txt";
  a.Type = engine::AssetType::Text;
  a.Bundle = b.Name;
  a.Entry = "Common/Pack/a.txt";
  c.Assets.push_back(a);
  Write(dir / c.PlatformFolder / b.Name, bundleBytes);
  Write(dir / engine::kCatalogFileName, engine::CatalogToJson(c).dump(1));
}

// Each round waits up to 5 ms for a transfer, hands over finished ones on this thread, then lets
// the catalog act on them. After 10 seconds it records a failure and still returns the handle, so
// a stuck operation cannot hang the run.
engine::ContentHandle Drive(engine::ContentCatalog& catalog, engine::ContentHandle h) {
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (!h.IsDone() && std::chrono::steady_clock::now() < until) {
    engine::Web::WaitForCompletion(5ms);
    engine::Web::Pump();
    catalog.Update();
  }
  EXPECT_TRUE(h.IsDone());
  return h;
}

class RemoteCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!NginxServer::Available()) GTEST_SKIP() << "nginx not installed";
    ASSERT_TRUE(m_Server.Start()) << m_Server.LastError();
    m_Work = m_Server.Dir() + "/work";
    WritePacked(m_Work / "v1", "1", "bundle one");
    WritePacked(m_Work / "v2", "2", "bundle two");
    // Only a path so far: the folder is not created here, and one test relies on it being absent.
    m_Cache = (m_Work / "cache").string();
  }

  // A catalog initialised from the v1 folder, pointed at the store.
  void Init(engine::ContentCatalog& catalog) {
    ASSERT_TRUE(Drive(catalog, catalog.InitializeAsync((m_Work / "v1").string())).Status() ==
                engine::OpStatus::Succeeded);
    // Tests may replace the remote or its location after Init, to keep a typed pointer or to use
    // another server.
    catalog.SetRemoteCatalog(std::make_shared<engine::HttpRemoteCatalog>(m_Cache));
    catalog.SetRemoteCatalogLocation(m_Server.Url("/catalog_168.hash"));
  }

  // Gives the names of catalogs with something new; an empty list means up to date. The status is
  // checked separately, because a failed check would give an empty list as well.
  std::vector<std::string> Check(engine::ContentCatalog& catalog) {
    auto h = Drive(catalog, catalog.CheckForCatalogUpdates());
    EXPECT_EQ(h.Status(), engine::OpStatus::Succeeded) << h.Error();
    auto list = h.ResultAs<engine::StringList>();
    return list ? list->Items : std::vector<std::string>{};
  }

  NginxServer m_Server;
  fs::path m_Work;
  std::string m_Cache;
};

TEST_F(RemoteCatalogTest, PublishedStoreHasFlatBundlesAndAHashedCatalog) {
  std::string error;
  ASSERT_TRUE(engine::PublishContentStore((m_Work / "v2").string(), m_Server.Root(), "https://cdn.example/x/",
                                          &error))
      << error;
  const std::string json = Read(m_Server.Root() + "/catalog_168.json");
  // The hash covers the JSON exactly as stored, so changing one byte of either file breaks the
  // pair.
  EXPECT_EQ(Read(m_Server.Root() + "/catalog_168.hash"), engine::Md5HexOf(json));
  const auto data = engine::ParseCatalog(json);
  ASSERT_EQ(data.Bundles.size(), 1u);
  EXPECT_EQ(data.Bundles[0].InternalId, "https://cdn.example/x/" + data.Bundles[0].Name);
  // The bundle lies directly in the root, without the platform folder it had in the packed folder.
  EXPECT_EQ(Read(m_Server.Root() + "/" + data.Bundles[0].Name), "bundle two");

  // Two refusals: a source folder without a catalog, with the missing file named in the error, and
  // a base URL that is not HTTP.
  EXPECT_FALSE(engine::PublishContentStore((m_Work / "none").string(), m_Server.Root(), "http://a", &error));
  EXPECT_NE(error.find("catalog.json"), std::string::npos);
  EXPECT_FALSE(engine::PublishContentStore((m_Work / "v2").string(), m_Server.Root(), "ftp://a", &error));
}

TEST_F(RemoteCatalogTest, UpdateDownloadsAndChecksTheCatalogButLeavesTheSwitchToItsCaller) {
  ASSERT_TRUE(
      engine::PublishContentStore((m_Work / "v2").string(), m_Server.Root(), "http://store", nullptr));
  engine::ContentCatalog catalog;
  Init(catalog);
  EXPECT_EQ(Check(catalog), std::vector<std::string>{engine::kRemoteCatalogName});

  // Installed in place of Init's instance so that the test can ask it for Downloaded().
  auto remote = std::make_shared<engine::HttpRemoteCatalog>(m_Cache);
  catalog.SetRemoteCatalog(remote);
  auto update = Drive(catalog, catalog.UpdateCatalogs({engine::kRemoteCatalogName}));
  ASSERT_EQ(update.Status(), engine::OpStatus::Succeeded) << update.Error();
  // Nothing applied or written: the bundles of the new catalog are not in yet.
  EXPECT_EQ(catalog.Data().ContentVersion, "1");
  EXPECT_FALSE(fs::exists(m_Cache));
  ASSERT_TRUE(remote->Downloaded());
  EXPECT_EQ(remote->Downloaded()->m_Data.ContentVersion, "2");
  EXPECT_EQ(remote->Downloaded()->m_Hash, Read(m_Server.Root() + "/catalog_168.hash"));
  // The base URL had no trailing slash here, so publishing adds one; the earlier test passes one
  // and does not get two.
  EXPECT_EQ(remote->Downloaded()->m_Data.Bundles[0].InternalId.rfind("http://store/", 0), 0u);
  // Downloading alone does not count as being up to date: the cache still has no record.
  EXPECT_EQ(Check(catalog), std::vector<std::string>{engine::kRemoteCatalogName});

  // Once the record names that hash, the store has nothing new.
  Write(fs::path(m_Cache) / "catalog_168.hash", remote->Downloaded()->m_Hash);
  EXPECT_TRUE(Check(catalog).empty());
}

TEST_F(RemoteCatalogTest, ACatalogAnnouncedLargerThanTheCapIsRefusedBeforeItsBody) {
  ASSERT_TRUE(
      engine::PublishContentStore((m_Work / "v2").string(), m_Server.Root(), "http://store", nullptr));
  quillet::test::HostileStore store(m_Server.Root());
  ASSERT_TRUE(store.Start());
  // Only the JSON gets the fault, so the hash file is not what stops the update.
  store.Set("catalog_168.json", quillet::test::HostileStore::Fault::Huge);
  engine::ContentCatalog catalog;
  Init(catalog);
  // Must follow Init, which sets the location to nginx.
  catalog.SetRemoteCatalogLocation(store.BaseUrl() + "/catalog_168.hash");
  auto update = Drive(catalog, catalog.UpdateCatalogs({engine::kRemoteCatalogName}));
  EXPECT_EQ(update.Status(), engine::OpStatus::Failed);
  // Looks for the limit itself in the message, so a failure for another reason does not pass.
  EXPECT_NE(update.Error().find("larger than " + std::to_string(engine::kMaxCatalogBytes)), std::string::npos)
      << update.Error();
}

TEST_F(RemoteCatalogTest, ACatalogThatDoesNotMatchItsHashIsRefusedAndNothingIsKept) {
  ASSERT_TRUE(
      engine::PublishContentStore((m_Work / "v2").string(), m_Server.Root(), "http://store", nullptr));
  const std::string json = Read(m_Server.Root() + "/catalog_168.json");
  // The hash file stays as published, so half of the JSON can no longer match it.
  m_Server.WriteFile("catalog_168.json", json.substr(0, json.size() / 2));  // cut short
  engine::ContentCatalog catalog;
  Init(catalog);
  auto update = Drive(catalog, catalog.UpdateCatalogs({engine::kRemoteCatalogName}));
  EXPECT_EQ(update.Status(), engine::OpStatus::Failed);
  EXPECT_NE(update.Error().find("hash"), std::string::npos) << update.Error();
  // The client keeps working with the catalog it started from.
  EXPECT_EQ(catalog.Data().ContentVersion, "1");
  EXPECT_FALSE(fs::exists(fs::path(m_Cache) / "catalog_168.json"));
}

TEST_F(RemoteCatalogTest, AnUnreachableStoreFailsTheCheckWithTheUrl) {
  engine::ContentCatalog catalog;
  Init(catalog);
  const std::string url =
      "http://127.0.0.1:" + std::to_string(quillet::test::UnusedPort()) + "/catalog_168.hash";
  catalog.SetRemoteCatalogLocation(url);
  auto h = Drive(catalog, catalog.CheckForCatalogUpdates());
  EXPECT_EQ(h.Status(), engine::OpStatus::Failed);
  // The full URL has to be in the message, port included.
  EXPECT_NE(h.Error().find(url), std::string::npos);
  // No hash file on the server at all.
  catalog.SetRemoteCatalogLocation(m_Server.Url("/catalog_168.hash"));
  // This test publishes nothing, so the server is up but has no such file.
  EXPECT_EQ(Drive(catalog, catalog.CheckForCatalogUpdates()).Status(), engine::OpStatus::Failed);
}

}  // namespace
