// Loading the tables from packed content: the shipped folder is packed with quillet-pack,
// the content catalog reads it, and the loading task builds the tables from the texts
// labelled "TableDatas".
#include <gtest/gtest.h>

#include <filesystem>

#include "boot/AotConfig.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Prefs.h"
#include "engine/core/Task.h"
#include "tables/SH_TableData.h"

namespace fs = std::filesystem;

TEST(SH_TableDataCoInitialize, ReadsTheLabelledTextsFromTheCatalog) {
  const fs::path tool = fs::path(QUILLET_BINARY_DIR) / "quillet-pack";
  // The tool is run as a separate program, so without it there is no packed content to test and
  // the test is skipped, not failed.
  if (!fs::exists(tool)) GTEST_SKIP() << "quillet-pack not built";
  const fs::path root = fs::temp_directory_path() / "quillet-coinit";
  // A run that stopped early may have left its folder behind; old output there could hide a
  // packing failure.
  fs::remove_all(root);
  fs::create_directories(root / "src");
  fs::copy(fs::path(QUILLET_SOURCE_DIR) / "content" / "TableDatas", root / "src" / "TableDatas");
  std::string command = tool.string() + " -q " + (root / "src").string() + " " + (root / "out").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  engine::AppInfo::SetPersistentDataPath((root / "data").string());
  engine::Prefs::Reload();
  auto& catalog = engine::ContentCatalog::Instance();
  // The catalog is one shared instance, so it is reset before use and again at the end.
  catalog.Reset();
  auto init = catalog.InitializeAsync((root / "out").string());
  // The loop is bounded, so an initialization that never finishes ends in the assertion below and
  // not in a hang.
  for (int i = 0; i < 1000 && !init.IsDone(); ++i) catalog.Update();
  ASSERT_TRUE(init.Status() == engine::OpStatus::Succeeded) << init.Error();

  SH_TableData service;
  AotConfig::DefaultLanguage = "English";
  auto id = engine::Tasks::Start(service.CoInitialize());
  // Update runs before Step, so the task can pick up in the same turn what the catalog has just
  // finished.
  for (int i = 0; i < 1000 && engine::Tasks::IsRunning(id); ++i) {
    catalog.Update();
    engine::Tasks::Step();
  }
  EXPECT_FALSE(engine::Tasks::IsRunning(id));
  ASSERT_NE(service.Datas(), nullptr);
  EXPECT_EQ(service.Datas()->Map->DataList().size(), 11u);
  EXPECT_EQ(service.GetI18nString("Quillet_Text_04"), "Bonus");
  EXPECT_EQ(service.m_TableDataCache, nullptr);

  // Both language settings are static and would otherwise stay English for later tests in the same
  // process.
  AotConfig::DefaultLanguage = "Chinese";
  SH_TableData::CurLanguage = Orv_Runtime::Language::Chinese;
  catalog.Reset();
  fs::remove_all(root);
}
