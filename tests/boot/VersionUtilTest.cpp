/*
 * Checks how version texts and platform numbers are read, which version record applies at start,
 * and how code modules are found by name. The parsing tests need no set-up. The record tests build
 * a throwaway content and data folder and point the process-wide paths at them, writing the
 * records step by step so that each check builds on the files before it. The module test works on
 * a shared registry and empties it before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "boot/BootMainConfig.h"
#include "boot/CodeModule.h"
#include "boot/VersionUtil.h"
#include "engine/core/AppInfo.h"

namespace fs = std::filesystem;

TEST(VersionUtilTest, AppVersionParts) {
  EXPECT_EQ(VersionUtil::ResolvingAppVersion("1.2.30"), (std::vector<int16_t>{1, 2, 30}));
  EXPECT_EQ(VersionUtil::ResolvingAppVersion("1.0"), (std::vector<int16_t>{1, 0}));
  EXPECT_EQ(VersionUtil::ResolvingAppVersion("7"), (std::vector<int16_t>{7}));
  // Each part must be a whole number that fits 16 bits: 40000 is above 32767, and "1.2." ends in
  // an empty part.
  for (const char* bad : {"1..2", "40000.1", "1.x", "", "1.2."}) {
    EXPECT_THROW(VersionUtil::ResolvingAppVersion(bad), std::runtime_error) << bad;
  }
  try {
    VersionUtil::ResolvingAppVersion("1..2");
  } catch (const std::runtime_error& e) {
    // Parts are counted from 1, so the empty one in "1..2" is part 2.
    EXPECT_NE(std::string(e.what()).find("part 2"), std::string::npos) << e.what();
  }
}

TEST(VersionUtilTest, ResVersionIs32Bit) {
  EXPECT_EQ(VersionUtil::ResolvingResVersion("42"), 42);
  EXPECT_EQ(VersionUtil::ResolvingResVersion("-3"), -3);
  // Above 2147483647, the largest 32-bit value, so it is refused and not wrapped round.
  EXPECT_THROW(VersionUtil::ResolvingResVersion("3000000000"), std::runtime_error);
  EXPECT_THROW(VersionUtil::ResolvingResVersion("4a"), std::runtime_error);
}

TEST(VersionUtilTest, PlatformNames) {
  EXPECT_EQ(VersionUtil::GetPlatformToString(1), "StandaloneOSX");
  EXPECT_EQ(VersionUtil::GetPlatformToString(2), "StandaloneWindows64");
  EXPECT_EQ(VersionUtil::GetPlatformToString(8), "iOS");
  EXPECT_EQ(VersionUtil::GetPlatformToString(11), "Android");
  // Numbers next to the known ones, and a negative one, all give "Editor"; an unknown platform is
  // not an error.
  for (int other : {0, 3, 7, 9, 12, -1}) EXPECT_EQ(VersionUtil::GetPlatformToString(other), "Editor");
}

class CurVersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Root = fs::temp_directory_path() / ("quillet_version_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since the first check
    // needs both records absent.
    fs::remove_all(m_Root);
    fs::create_directories(m_Root / "content" / "Version");
    fs::create_directories(m_Root / "data");
    // The old paths are saved before they are replaced, so TearDown can put them back for the
    // tests that follow.
    m_OldData = engine::AppInfo::persistentDataPath();
    m_OldContent = engine::AppInfo::contentPath();
    engine::AppInfo::SetPersistentDataPath((m_Root / "data").string());
    engine::AppInfo::SetContentPath((m_Root / "content").string());
  }
  void TearDown() override {
    engine::AppInfo::SetPersistentDataPath(m_OldData);
    engine::AppInfo::SetContentPath(m_OldContent);
    fs::remove_all(m_Root);
  }
  // The stream closes at the end of the statement, so the text is on disk before the next read.
  void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  fs::path m_Root;
  std::string m_OldData, m_OldContent;
};

TEST_F(CurVersionTest, CacheWinsOverBuiltInAndErrorsNameTheFile) {
  // Neither record exists yet. With no cached one to use, the missing built-in record is an error.
  EXPECT_THROW(VersionUtil::GetCurVersionInfo(), std::runtime_error) << "the built-in record must exist";
  Write(m_Root / "content" / "Version" / "Version.json", R"({"AppVer": "1.3.0", "ResVer": "9"})");
  EXPECT_EQ(VersionUtil::GetCurVersionInfo().ResVer, "9");

  EXPECT_EQ(BootMainConfig::LocalCacheVersionPath(), (m_Root / "data").string() + "/Version.bytes");
  // Older on purpose, 1.0.0 against the built-in 1.3.0, to show that the two are not compared.
  Write(BootMainConfig::LocalCacheVersionPath(), R"({"AppVer": "1.0.0", "ResVer": "2"})");
  VersionInfo v = VersionUtil::GetCurVersionInfo();
  EXPECT_EQ(v.AppVer, "1.0.0") << "the cache wins even when the built-in record is newer";
  EXPECT_EQ(v.ResVer, "2");

  // A broken cache is not passed over in favour of the valid built-in record; the error names the
  // cached file.
  Write(BootMainConfig::LocalCacheVersionPath(), "{broken");
  try {
    VersionUtil::GetCurVersionInfo();
    FAIL() << "a broken cache is reported";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Version.bytes"), std::string::npos) << e.what();
  }
}

TEST(CodeModulesTest, FindsStaticMethodsByName) {
  // The registry is process-wide, so modules from other tests would upset the count at the end.
  CodeModules::Clear();
  int calls = 0;
  auto game = std::make_shared<CodeModule>("Quillet.Game");
  game->AddStaticMethod("StartUp", "Boot", [&] { ++calls; }).AddType("Game");
  CodeModules::Load(std::make_shared<CodeModule>("FrameConfig"));
  CodeModules::Load(game);
  ASSERT_EQ(CodeModules::Find("Quillet.Game"), game);
  EXPECT_EQ(CodeModules::Find("Missing"), nullptr);
  auto* boot = game->FindStaticMethod("StartUp", "Boot");
  ASSERT_NE(boot, nullptr);
  (*boot)();
  EXPECT_EQ(calls, 1);
  // Type and method must both match: "StartUp" has no "Run", and "Game" is a known type without a
  // "Boot".
  EXPECT_EQ(game->FindStaticMethod("StartUp", "Run"), nullptr);
  EXPECT_EQ(game->FindStaticMethod("Game", "Boot"), nullptr);
  EXPECT_TRUE(game->HasType("Game"));
  // Loading a module of the same name replaces it.
  CodeModules::Load(std::make_shared<CodeModule>("Quillet.Game"));
  // Three loads leave two modules, FrameConfig and the new Quillet.Game, and the method added to
  // the old one is gone with it.
  EXPECT_EQ(CodeModules::Loaded().size(), 2u);
  EXPECT_EQ(CodeModules::Find("Quillet.Game")->FindStaticMethod("StartUp", "Boot"), nullptr);
  CodeModules::Clear();
}
