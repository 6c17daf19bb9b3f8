/*
 * Tests the step from the boot code to the game: modules are registered in CodeModules, and
 * BootStart looks up the two it needs and calls the game's entry by type and method name. The
 * module list, the two config pointers, the console sink and the world are shared by the whole
 * process, so the fixture puts them back around each test. The last test loads the real boot scene
 * and checks that the expected objects are in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/BootMain.h"
#include "boot/BootMainConfig.h"
#include "boot/BootScene.h"
#include "boot/CodeModule.h"
#include "engine/core/Console.h"
#include "engine/core/DebugConsole.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {
class BootStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CodeModules::Clear();
    BootMain::LevelConfig = nullptr;
    BootMain::FrameConfig = nullptr;
    // The sink holds this, so TearDown has to replace it before the fixture is destroyed. Only
    // error lines are collected.
    engine::Console::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) m_Errors.push_back(line);
    });
  }
  void TearDown() override {
    CodeModules::Clear();
    engine::Console::SetSink({});
    engine::World::Instance().Clear();
  }
  std::vector<std::string> m_Errors;
};
}  // namespace

TEST_F(BootStartTest, CallsTheGameEntryByNameAndKeepsBothModules) {
  int boots = 0;
  auto game = std::make_shared<CodeModule>(BootMainConfig::GameModuleName);
  game->AddStaticMethod("StartUp", "Boot", [&] { ++boots; });
  auto frame = std::make_shared<CodeModule>("FrameConfig");
  // An unrelated module comes first, so the lookup has to go by name and not by position.
  CodeModules::Load(std::make_shared<CodeModule>("SomethingElse"));
  CodeModules::Load(frame);
  CodeModules::Load(game);
  EXPECT_TRUE(BootMain::BootStart(nullptr));
  EXPECT_EQ(boots, 1);
  EXPECT_EQ(BootMain::LevelConfig, game);
  EXPECT_EQ(BootMain::FrameConfig, frame);
  EXPECT_TRUE(m_Errors.empty());
}

TEST_F(BootStartTest, StopsWithAnErrorNamingWhatIsMissing) {
  // Each row takes something away and names a piece of the expected error. With type but no
  // method, "StartUp" is registered with "Run" only, so the type is found and "Boot" is not. With
  // neither, the game module stays empty and the type itself is missing.
  struct Case {
    bool game, frame, type, method;
    const char* message;
  } cases[] = {
      {false, true, true, true, "game's code module"},
      {true, false, true, true, "\"FrameConfig\""},
      {true, true, false, false, "the type \"StartUp\""},
      {true, true, true, false, "the method \"Boot\""},
  };
  for (const auto& c : cases) {
    CodeModules::Clear();
    m_Errors.clear();
    int boots = 0;
    if (c.game) {
      auto game = std::make_shared<CodeModule>(BootMainConfig::GameModuleName);
      if (c.method)
        game->AddStaticMethod("StartUp", "Boot", [&] { ++boots; });
      else if (c.type)
        game->AddStaticMethod("StartUp", "Run", [&] { ++boots; });
      CodeModules::Load(game);
    }
    if (c.frame) CodeModules::Load(std::make_shared<CodeModule>("FrameConfig"));
    EXPECT_FALSE(BootMain::BootStart(nullptr)) << c.message;
    EXPECT_EQ(boots, 0);
    // Exactly one error: the start stops at the first thing it misses.
    ASSERT_EQ(m_Errors.size(), 1u) << c.message;
    EXPECT_NE(m_Errors[0].find(c.message), std::string::npos) << m_Errors[0];
  }
}

TEST_F(BootStartTest, BootSceneHasTheBootObjectTheCanvasAndTheConsole) {
  auto boot = BootScene::Load();
  ASSERT_TRUE(boot);
  EXPECT_TRUE(boot->GetComponent<BootMain>());
  EXPECT_EQ(BootMain::Instance, boot->GetComponent<BootMain>().get()) << "set when it wakes";
  EXPECT_NE(engine::GameObject::Find("Main/Canvas"), nullptr);
  engine::GameObject* console = engine::GameObject::Find(engine::DebugConsole::kObjectName);
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(console->GetComponent<engine::DebugConsole>());
  engine::Transform* panel = engine::GameObject::Find("Main/Canvas")->transform()->Find("BootLoadingPanel");
  ASSERT_NE(panel, nullptr);
  for (const char* path : {"Loading/Text", "Loading/Percen", "Loading/Bar", "CommonSure/Bg/Text (Legacy)",
                           "CommonSure/Bg/Btns/Sure", "CommonSure/Bg/Btns/Cancle"})
    EXPECT_NE(panel->Find(path), nullptr) << path;
}
