/*
 * Tests the bundle cache on disk through BundleMgr, in a temporary data folder per test. A bundle
 * is stored under its full name, and a small marker file under the base name holds the path of the
 * version in use. Caching a new version follows the marker to delete the old one, unless the
 * bundle is staged for an update, and KeepOnly later makes the staged set current. The manager is
 * a process-wide instance tied to the data path, so it is reset whenever that path is set or a new
 * start is played.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "boot/BundleMgr.h"
#include "engine/content/BuiltinResources.h"
#include "engine/content/BundleArchive.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"
#include "tests/engine/content/ContentFixture.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class BundleCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetSink hands back the sink it replaces, which TearDown puts in place again. The one set
    // here holds this and must not outlive the fixture.
    m_Sink = engine::Console::SetSink([this](engine::LogLevel, const std::string& s) { log.push_back(s); });
    engine::AppInfo::SetPersistentDataPath(data.str());
    BundleMgr::ResetInstance();
  }
  void TearDown() override {
    BundleMgr::ResetInstance();
    engine::Console::SetSink(m_Sink);
  }
  BundleMgr& Mgr() { return BundleMgr::Instance(); }
  fs::path Cache() { return fs::path(Mgr().GetBundleCachePath()); }

  testfx::TempDir data{"bundlecache"};
  std::vector<std::string> log;
  engine::Console::Sink m_Sink;
};

}  // namespace

TEST_F(BundleCacheTest, CreatesItsFoldersAndNamesBundlesByBase) {
  Mgr();
  EXPECT_TRUE(fs::is_directory(data.path / "ab"));
  EXPECT_TRUE(fs::is_directory(Mgr().GetCatalogPath()));
  // The base name is everything before the last underscore, so "a_b_c_d" gives "a_b_c". A name
  // without an underscore has no base and gives an empty string.
  EXPECT_EQ(BundleMgr::GetUniqueBundleName("common_pack_0a1b"), "common_pack");
  EXPECT_EQ(BundleMgr::GetUniqueBundleName("a_b_c_d"), "a_b_c");
  EXPECT_EQ(BundleMgr::GetUniqueBundleName(""), "");
  EXPECT_EQ(BundleMgr::GetUniqueBundleName("nounderscore"), "");
}

TEST_F(BundleCacheTest, KeepsOneVersionPerBaseName) {
  ASSERT_TRUE(Mgr().CacheBundle("ui_main_v1", testfx::Bytes("one")));
  EXPECT_TRUE(Mgr().IsBundleCache("ui_main_v1"));
  // The marker has no version in its own name and holds the full path of the cached file as plain
  // text.
  EXPECT_EQ(ReadText(Cache() / "ui_main"), (Cache() / "ui_main_v1").string());
  ASSERT_TRUE(Mgr().CacheBundle("ui_main_v2", testfx::Bytes("two")));
  EXPECT_FALSE(Mgr().IsBundleCache("ui_main_v1"));
  EXPECT_EQ(ReadText(Cache() / "ui_main_v2"), "two");
  EXPECT_EQ(ReadText(Cache() / "ui_main"), (Cache() / "ui_main_v2").string());
  // The same file name again: the new bytes are kept.
  ASSERT_TRUE(Mgr().CacheBundle("ui_main_v2", testfx::Bytes("two again")));
  EXPECT_EQ(ReadText(Cache() / "ui_main_v2"), "two again");
  // Another base name is untouched.
  ASSERT_TRUE(Mgr().CacheBundle("audio_v9", testfx::Bytes("a")));
  EXPECT_TRUE(Mgr().IsBundleCache("ui_main_v2"));
}

TEST_F(BundleCacheTest, NamesAndMarkersFromOutsideCannotReachOtherFiles) {
  for (const char* bad : {"../escape_v1", "a/b_v1", "..", ".", "", "a\\b_v1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Mgr().CacheBundle(bad, testfx::Bytes("x")));
    EXPECT_FALSE(Mgr().IsBundleCache(bad));
  }
  // The length is given because the literal holds a zero byte: three letters, the zero and "_v1"
  // make 7. Without it the string would end after "nul".
  EXPECT_FALSE(Mgr().CacheBundle(std::string("nul\0_v1", 7), testfx::Bytes("x")));
  EXPECT_FALSE(fs::exists(data.path / "escape_v1"));

  // A marker that names a file outside the cache, or another bundle's file, is not followed.
  const fs::path precious = data.path / "precious_v0";
  std::ofstream(precious) << "keep me";
  std::ofstream(Cache() / "other_v1") << "keep me too";
  // Caching a version normally deletes the file that the marker names. Here the marker is forged
  // twice, once to a file outside the cache and once to the file of another base name, and both
  // files must survive.
  std::ofstream(Cache() / "ui_main") << precious.string();
  ASSERT_TRUE(Mgr().CacheBundle("ui_main_v1", testfx::Bytes("one")));
  std::ofstream(Cache() / "ui_main") << (Cache() / "other_v1").string();
  ASSERT_TRUE(Mgr().CacheBundle("ui_main_v2", testfx::Bytes("two")));
  EXPECT_TRUE(fs::exists(precious));
  EXPECT_TRUE(fs::exists(Cache() / "other_v1"));
}

// A child process caches large bundles without pause and is killed at a random moment, six times
// over on the same folder. Whatever full-named files remain must each be one complete write.
TEST_F(BundleCacheTest, AKillDuringCachingNeverLeavesATornBundle) {
  Mgr();  // folders exist before the child starts
  const size_t size = 4 << 20;
  std::mt19937 random{std::random_device{}()};
  for (int round = 0; round < 6; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      ::close(fds[0]);
      for (int v = 0;; ++v) {
        // The fill letter changes with v while the names repeat after three, so v = 4 writes 'e'
        // into big_v1. A file with two different letters would therefore hold parts of two writes.
        std::vector<uint8_t> bytes(size, uint8_t('a' + v % 26));
        BundleMgr::Instance().CacheBundle("big_v" + std::to_string(v % 3), bytes);
        // Tells the parent that a bundle is complete. The child leaves through _exit, so the test
        // state it inherited by fork is not cleaned up a second time.
        if (::write(fds[1], &v, sizeof v) != sizeof v) _exit(4);
      }
    }
    ::close(fds[1]);
    // The first bundle cached (with a generous deadline), then a kill at a random moment of
    // the writes that follow.
    pollfd ready{fds[0], POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, 30000), 1) << "the child cached nothing within 30 s";
    const int delay = std::uniform_int_distribution<int>(0, 40000)(random);
    SCOPED_TRACE("killed " + std::to_string(delay) + " us after the first bundle was cached");
    usleep(static_cast<useconds_t>(delay));
    // SIGKILL cannot be caught, so the child gets no chance to tidy up. waitpid then makes sure
    // that it is gone before the folder is examined.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ::close(fds[0]);
    BundleMgr::ResetInstance();  // a new start sweeps leftovers of the interrupted write
    for (auto& e : fs::directory_iterator(Cache())) {
      const std::string name = e.path().filename().string();
      EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
      // This is the marker; it holds a path and not bundle bytes, so the size check does not apply
      // to it.
      if (name == "big") continue;
      const std::string text = ReadText(e.path());
      ASSERT_EQ(text.size(), size) << name << " is torn";
      EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos) << name << " mixes two writes";
    }
    if (fs::exists(Cache() / "big")) {
      // A missing marker is acceptable after a kill, but one that exists must lead to a file.
      EXPECT_TRUE(fs::exists(ReadText(Cache() / "big"))) << "the marker names a missing file";
    }
  }
}

TEST_F(BundleCacheTest, BuiltInListDecidesWhatShipsWithTheApplication) {
  EXPECT_FALSE(Mgr().CheckIsBuildInBundle("a_1")) << "no list read yet";
  testfx::TempDir app("app");
  engine::BuiltinResources::SetRoot(app.str());
  fs::create_directories(app.path / "Version");
  std::ofstream(app.path / "Version/BuildInBundleConfig.json")
      << R"({"AllRemote":false,"BuildInNames":["a_1"],"RemoteNames":["r_1"]})";
  ASSERT_TRUE(Mgr().Initialize());
  EXPECT_TRUE(Mgr().CheckIsBuildInBundle("a_1"));
  EXPECT_FALSE(Mgr().CheckIsBuildInBundle("A_1"));
  EXPECT_TRUE(Mgr().CheckBundleInAppRes("a_1"));
  EXPECT_FALSE(Mgr().CheckBundleInAppRes("r_1"));
  // AllRemote outranks the list: a_1 is still named as built in, yet it no longer counts as
  // shipped with the application.
  std::ofstream(app.path / "Version/BuildInBundleConfig.json")
      << R"({"AllRemote":true,"BuildInNames":["a_1"]})";
  ASSERT_TRUE(Mgr().Initialize());
  EXPECT_FALSE(Mgr().CheckBundleInAppRes("a_1"));
  // A string where an array belongs. Initialize must return false and log the reason, which is why
  // the last log line is examined.
  std::ofstream(app.path / "Version/BuildInBundleConfig.json") << R"({"BuildInNames":"a_1"})";
  EXPECT_FALSE(Mgr().Initialize());
  EXPECT_NE(log.back().find("\"BuildInNames\" must be an array"), std::string::npos) << log.back();
  engine::BuiltinResources::SetRoot("");
}

TEST_F(BundleCacheTest, MarkersNameTheCacheCanonicallyAndOtherPathFormsAreCleaned) {
  // The data folder given through a link and with "./" parts: the markers still name the
  // one real folder.
  const fs::path link = data.path.parent_path() / (data.path.filename().string() + "-link");
  fs::remove(link);
  fs::create_directory_symlink(data.path, link);
  // Gives a path like "<link>/./" that leads to the same folder as data.path. The manager is reset
  // afterwards so that it takes up this form.
  engine::AppInfo::SetPersistentDataPath((link / "." / "").string());
  BundleMgr::ResetInstance();
  ASSERT_TRUE(Mgr().CacheBundle("ui_main_v1", testfx::Bytes("one")));
  EXPECT_EQ(ReadText(data.path / "ab" / "ui_main"),
            (fs::canonical(data.path) / "ab" / "ui_main_v1").string());

  // A marker an older build wrote with another form of the same folder: that version goes.
  std::ofstream(data.path / "ab" / "ui_main", std::ios::trunc) << (link / "." / "ab" / "ui_main_v1").string();
  // The old marker differs as text from the canonical path, so version 1 is only deleted if the
  // two are compared as real locations.
  ASSERT_TRUE(Mgr().CacheBundle("ui_main_v2", testfx::Bytes("two")));
  EXPECT_FALSE(fs::exists(data.path / "ab" / "ui_main_v1"));
  EXPECT_TRUE(fs::exists(data.path / "ab" / "ui_main_v2"));
  fs::remove(link);
}

TEST_F(BundleCacheTest, AnUpdateKeepsTheCurrentVersionsUntilTheSwitchKeepsOnlyItsOwn) {
  ASSERT_TRUE(Mgr().CacheBundle("ui_main_v1", testfx::Bytes("one")));
  ASSERT_TRUE(Mgr().CacheBundle("tables_v1", testfx::Bytes("t1")));
  // Staged beside the current ones: nothing is deleted, no marker moves.
  ASSERT_TRUE(Mgr().CacheBundle("ui_main_v2", testfx::Bytes("two"), true));
  EXPECT_TRUE(Mgr().IsBundleCache("ui_main_v1"));
  EXPECT_EQ(ReadText(Cache() / "ui_main"), (Cache() / "ui_main_v1").string());
  // The switch: the new set only, markers rewritten, the rest (and anything aside) gone.
  std::ofstream(Cache() / "old_x.damaged") << "x";
  // The list is the complete new set. tables_v1 is in it because the update did not change that
  // bundle; ui_main_v1 is not, so it goes, together with the .damaged file.
  Mgr().KeepOnly({"ui_main_v2", "tables_v1"});
  std::set<std::string> left;
  for (const auto& f : fs::directory_iterator(Cache())) left.insert(f.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"ui_main", "ui_main_v2", "tables", "tables_v1"}));
  EXPECT_EQ(ReadText(Cache() / "ui_main"), (Cache() / "ui_main_v2").string());
}

TEST_F(BundleCacheTest, ACachedBundleCountsOnlyWhenWholeAndADamagedOneIsMovedAside) {
  const auto bytes = testfx::Bytes("bundle bytes");
  const uint32_t crc = engine::Crc32(bytes.data(), bytes.size());
  const int64_t size = static_cast<int64_t>(bytes.size());
  EXPECT_EQ(Mgr().CheckCachedBundle("a_v1", size, crc), BundleMgr::CacheState::Missing);
  ASSERT_TRUE(Mgr().CacheBundle("a_v1", bytes));
  EXPECT_EQ(Mgr().CheckCachedBundle("a_v1", size, crc), BundleMgr::CacheState::Sound);
  // One byte short, which the size shows; the same length with another last byte, which only the
  // checksum shows; and empty.
  for (const auto& damaged :
       {testfx::Bytes("bundle byte"), testfx::Bytes("bundle bytez"), testfx::Bytes("")}) {
    ASSERT_TRUE(Mgr().CacheBundle("a_v1", damaged));
    std::string why;
    // The check itself moves the damaged file aside, so afterwards the name counts as not cached
    // and can be stored again, as the next round does.
    EXPECT_EQ(Mgr().CheckCachedBundle("a_v1", size, crc, &why), BundleMgr::CacheState::Damaged);
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(Mgr().IsBundleCache("a_v1"));
    EXPECT_TRUE(fs::exists(Cache() / "a_v1.damaged"));
  }
}
