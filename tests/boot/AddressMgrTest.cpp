/*
 * Runs AddressMgr against real bundles that each test's fixture writes to a temporary folder.
 * SetUp brings up the bundle manager, then the address manager, whose loads finish only as
 * Frames() steps the content catalog and the tasks. Tests therefore start a load, step some frames
 * and then look at the results, the catalog's reference counts and the captured console lines. The
 * managers are singletons, so state is reset around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "boot/AddressMgr.h"
#include "boot/BundleMgr.h"
#include "engine/content/BuiltinResources.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"
#include "engine/core/World.h"
#include "tests/engine/content/ContentFixture.h"

using namespace engine;
using Res::AddressMgr;
using Res::Orv_AddressOpInfo;

namespace {

class AddressMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown must put the previous one back before the
    // fixture dies.
    m_Sink = Console::SetSink([this](LogLevel, const std::string& s) { log.push_back(s); });
    AppInfo::SetPersistentDataPath(data.str());
    AppInfo::SetContentPath(app.str());
    BuiltinResources::SetRoot("");
    BundleMgr::ResetInstance();
    ContentCatalog::Instance().Reset();
    Tasks::Clear();
    testfx::ContentBuilder b;
    b.Add("tables", {"TableDatas/TplMap.json", AssetType::Text, testfx::Bytes("map"), {"TableDatas"}})
        .Add("tables",
             {"TableDatas/TplSundry.json", AssetType::Text, testfx::Bytes("sundry"), {"TableDatas"}})
        .Add("ui", {"UI/a.txt", AssetType::Text, testfx::Bytes("a")});
    cat = b.Write(app.str());
    std::filesystem::create_directories(app.path / "Version");
    // The builder's bundles "tables" and "ui" are listed under their versioned names; those listed
    // count as built in and need no download.
    std::ofstream(app.path / "Version/BuildInBundleConfig.json")
        << R"({"BuildInNames":["tables_v1","ui_v1"]})";
    ASSERT_TRUE(BundleMgr::Instance().Initialize());
    bool ready = false;
    // The callback writes to a local by reference, so the frames that deliver it must run before
    // SetUp returns.
    AddressMgr::Instance().Init([&] { ready = true; });
    Frames(2);
    ASSERT_TRUE(ready);
    ASSERT_TRUE(ContentCatalog::Instance().IsInitialized());
  }
  void TearDown() override {
    Tasks::Clear();
    World::Instance().Clear();
    ContentCatalog::Instance().Reset();
    BundleMgr::ResetInstance();
    Console::SetSink(m_Sink);
  }
  // What the host does each frame, in its order.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ContentCatalog::Instance().Update();
      Tasks::Step();
    }
  }
  // Counts the lines that contain the text, not its occurrences; a line with it twice counts once.
  int Logged(const std::string& text) const {
    int n = 0;
    for (auto& l : log) n += l.find(text) != std::string::npos;
    return n;
  }

  testfx::TempDir data{"addr-data"}, app{"addr-app"};
  CatalogData cat;
  std::vector<std::string> log;
  Console::Sink m_Sink;
};

}  // namespace

TEST_F(AddressMgrTest, LoadAllTextResByLabelMapsKeysToTexts) {
  std::map<std::string, std::string> got;
  std::vector<std::string> keys;
  // Both calls only start the work; `got` and `keys` are filled during the frames below and must
  // outlive them.
  AddressMgr::Instance().LoadAllTextResByLabel("TableDatas", [&](const auto& m) { got = m; });
  AddressMgr::Instance().GetResourceLocationsByLabel("TableDatas", [&](const auto& k) { keys = k; });
  Frames(3);
  EXPECT_EQ(got, (std::map<std::string, std::string>{{"TableDatas/TplMap.json", "map"},
                                                     {"TableDatas/TplSundry.json", "sundry"}}));
  EXPECT_EQ(keys, (std::vector<std::string>{"TableDatas/TplMap.json", "TableDatas/TplSundry.json"}));
  EXPECT_EQ(ContentCatalog::Instance().RefCount("TableDatas/TplMap.json"), 0)
      << "texts live for the callback only";
  EXPECT_EQ(Logged("检查是否有重复key值的文本资源"), 0);
}

TEST_F(AddressMgrTest, ATextThatFailsToLoadIsReportedAndTheOthersKeepTheirKeys) {
  // A label over two bundles, the first of which is damaged.
  testfx::ContentBuilder b;
  b.Add("a", {"T/A.json", AssetType::Text, testfx::Bytes("A"), {"L"}})
      .Add("b", {"T/B.json", AssetType::Text, testfx::Bytes("B"), {"L"}});
  b.Write(app.str());
  // Damaged after Write, so the catalog still lists T/A.json and the failure shows only when its
  // bundle is loaded.
  std::ofstream(app.str() + "/StandaloneLinux64/a_v1") << "damaged";
  std::ofstream(app.path / "Version/BuildInBundleConfig.json") << R"({"BuildInNames":["a_v1","b_v1"]})";
  // The built-in list and the catalog were read in SetUp; both are read again to pick up the new
  // files.
  ASSERT_TRUE(BundleMgr::Instance().Initialize());
  ContentCatalog::Instance().InitializeAsync(app.str());
  Frames(1);
  std::map<std::string, std::string> got;
  AddressMgr::Instance().LoadAllTextResByLabel("L", [&](const auto& m) { got = m; });
  Frames(3);
  // Pairing the surviving texts with keys by position would put "B" under T/A.json; this catches
  // it.
  EXPECT_EQ(got, (std::map<std::string, std::string>{{"T/B.json", "B"}}));
  EXPECT_EQ(Logged("检查是否有重复key值的文本资源"), 1);
}

TEST_F(AddressMgrTest, AutoReleaseRunsTheCallbackFirstAndRecyclesTheRecord) {
  // -1 is no possible count, so a callback that did not run is noticed.
  int refsInCallback = -1;
  auto info =
      AddressMgr::Instance().LoadSingleResAsync("UI/a.txt", true, [&](std::shared_ptr<ContentObject> res) {
        refsInCallback = ContentCatalog::Instance().RefCount("UI/a.txt");
        EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(res)->Text(), "a");
      });
  EXPECT_FALSE(info->IsFinish());
  EXPECT_LT(info->Pregress(), 1.f);
  Frames(1);
  EXPECT_TRUE(info->IsFinish());
  // The asset is still referenced while the callback runs; the release shows one frame later, as a
  // count of 0 and a null result.
  EXPECT_EQ(refsInCallback, 1);
  EXPECT_EQ(info->Pregress(), 1.f);
  Frames(1);
  EXPECT_EQ(ContentCatalog::Instance().RefCount("UI/a.txt"), 0);
  EXPECT_EQ(info->GetRes(), nullptr);
  // Create hands back the very object `info` points to. Whoever keeps an auto-release record past
  // its release may thus find it describing another load.
  EXPECT_EQ(Orv_AddressOpInfo::Create(ContentCatalog::Instance().LoadAssetAsync("UI/a.txt"), true, nullptr),
            info)
      << "a recycled record is reused";
  // Lets the reused record's load finish and be released before TearDown.
  Frames(2);
}

TEST_F(AddressMgrTest, WithoutAutoReleaseTheRecordStaysWithItsCaller) {
  auto a = AddressMgr::Instance().LoadSingleResAsync("UI/a.txt", false, nullptr);
  Frames(3);
  ASSERT_TRUE(a->IsFinish());
  // The first record is finished but not released, so the second load gets its own, and each holds
  // one reference: 2 in all.
  auto b = AddressMgr::Instance().LoadSingleResAsync("UI/a.txt", false, nullptr);
  EXPECT_NE(a, b);
  Frames(1);
  EXPECT_EQ(ContentCatalog::Instance().RefCount("UI/a.txt"), 2);
  // Releasing by asset and by handle each give back one reference, taking the count from 2 to 0.
  AddressMgr::Instance().ReleaseRes(a->GetRes());
  AddressMgr::Instance().ReleaseByHandle(b->GetHandle());
  EXPECT_EQ(ContentCatalog::Instance().RefCount("UI/a.txt"), 0);
  // A frame task waits on the record itself.
  bool resumed = false;
  auto c = AddressMgr::Instance().LoadSingleResAsync("UI/missing.txt", false, nullptr);
  // The lambda captures nothing on purpose: it is a temporary, gone before the coroutine resumes,
  // while parameters live in the coroutine's frame. `flag` refers to `resumed`, which outlasts the
  // frames below.
  Tasks::Start([](std::shared_ptr<Orv_AddressOpInfo> info, bool& flag) -> Task {
    co_await *info;
    flag = info->GetRes() == nullptr;
  }(c, resumed));
  Frames(2);
  EXPECT_TRUE(c->IsFinish());
  EXPECT_TRUE(resumed) << "a failed load finishes with a null result";
}

TEST_F(AddressMgrTest, StoreAddressesMapRemoteIdsByFileName) {
  auto& m = AddressMgr::Instance();
  m.SetDownloadResUrl("");
  EXPECT_EQ(m.remoteUrl, "");
  // A remote id keeps just its last path segment, joined with "/" to the store address; with an
  // empty address that leaves "/b_1".
  EXPECT_EQ(m.TransformInternalId("https://old.example/x/y/b_1"), "/b_1");
  m.SetDownloadResUrl("https://cdn.example/v2");
  EXPECT_EQ(m.TransformInternalId("http://old.example/x/b_1"), "https://cdn.example/v2/b_1");
  EXPECT_EQ(m.TransformInternalId("https://old.example/b_2"), "https://cdn.example/v2/b_2");
  // An id without an http or https scheme is a local path and passes unchanged.
  EXPECT_EQ(m.TransformInternalId("/data/app/b_3"), "/data/app/b_3");
  EXPECT_EQ(ContentCatalog::Instance().RemoteCatalogLocation(), "https://cdn.example/v2/catalog_168.hash");
  EXPECT_EQ(Logged("SetDownloadResUrl url = https://cdn.example/v2"), 1);
}

TEST_F(AddressMgrTest, NeedUpdateListKeepsBundlesNeitherBuiltInNorCached) {
  auto& m = AddressMgr::Instance();
  m.OnGetContentList(nullptr);
  // -1 means there is no list yet, as distinct from 0, a list with nothing to fetch.
  EXPECT_EQ(m.GetNeedUpdateContentList(), -1);
  EXPECT_EQ(Logged("获取所有的ResourceLocation为空"), 1);
  auto info = m.GetContentListByLabel("TableDatas");
  Frames(1);
  ASSERT_TRUE(info->IsFinish());
  EXPECT_EQ(m.contentList->size(), 2u);
  EXPECT_EQ(m.GetNeedUpdateContentList(), 0) << "both are built in";

  // With no bundle built in, the same two assets now depend on the cache alone.
  std::ofstream(app.path / "Version/BuildInBundleConfig.json") << R"({"BuildInNames":[]})";
  ASSERT_TRUE(BundleMgr::Instance().Initialize());
  m.GetContentListByLabel("TableDatas");
  Frames(1);
  EXPECT_EQ(m.GetNeedUpdateContentList(), 2) << "one bundle needed by two assets counts twice";
  // A cached file counts only when it is whole: a damaged one is moved aside and needed.
  BundleMgr::Instance().CacheBundle("tables_v1", testfx::Bytes("x"));
  m.GetContentListByLabel("TableDatas");
  Frames(1);
  EXPECT_EQ(m.GetNeedUpdateContentList(), 2);
  EXPECT_FALSE(BundleMgr::Instance().IsBundleCache("tables_v1"));
  // The intact bytes come from the bundle the fixture wrote to the content folder.
  std::ifstream in(app.path / "StandaloneLinux64" / "tables_v1", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), {});
  BundleMgr::Instance().CacheBundle("tables_v1", std::vector<uint8_t>(whole.begin(), whole.end()));
  m.GetContentListByLabel("TableDatas");
  Frames(1);
  // Both assets live in tables_v1, so one whole cached bundle takes the count from 2 to 0.
  EXPECT_EQ(m.GetNeedUpdateContentList(), 0);
}
