/*
 * Gives every test fresh game singletons, an empty scratch folder and a running framework, and
 * records four game events by name. SetUp leaves the tables unloaded: a test calls LoadTables
 * itself before using code that reads them. Events collect in m_Events in the order raised, and
 * Count reads them from there, so a test can clear the list to count from a chosen point.
 */
#pragma once
// The framework brought up as the game does, the table service loaded from given table
// texts, the preference store in a scratch folder, and the game's events recorded.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/AppInfo.h"
#include "engine/core/Prefs.h"
#include "framework/core/IOrv_Mod_Event.h"
#include "framework/core/OrvTestRig.h"
#include "game/model/EventDefine.h"
#include "game/model/Game.h"
#include "game/model/JigsawUnitDataManager.h"
#include "game/model/SH_MapData.h"
#include "tables/SH_TableData.h"

class GameModelRig : public OrvTestRig {
 protected:
  void SetUp() override {
    OrvTestRig::SetUp();
    // The singletons outlive a single test, so they are reset both here and in TearDown.
    ResetGameSingletons();
    m_Dir = std::filesystem::temp_directory_path() /
            ("quillet-game-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(m_Dir);
    std::filesystem::create_directories(m_Dir);
    // The path must be set before Reload, so that the preferences are read from the scratch
    // folder.
    engine::AppInfo::SetPersistentDataPath(m_Dir.string());
    engine::Prefs::Reload();
    m_Root = BringUp();
    for (const char* name : {EventDefine::EventUpdateMap, EventDefine::EventUpdateLightingMap,
                             EventDefine::EventRewardUnitAdd, EventDefine::EventRestartGame}) {
      // Subscribing has to wait for BringUp, which provides the event module. The handlers capture
      // this, so TearDown drops the framework root while the fixture still exists.
      Orv_Runtime::Orv::Event->Add(Orv_Runtime::Orv_EventAction(
          Orv_Runtime::Orv_EventId(name), this, name,
          [this, name](const Orv_Runtime::Orv_ObjectPtr&) { m_Events.push_back(name); }));
    }
  }
  void TearDown() override {
    ResetGameSingletons();
    m_Root.reset();
    OrvTestRig::TearDown();
    std::filesystem::remove_all(m_Dir);
  }
  static void ResetGameSingletons() {
    Game::ResetForTesting();
    SH_MapData::ResetForTesting();
    JigsawUnitDataManager::ResetForTesting();
    SH_TableData::ResetForTesting();
    SH_TableData::CurLanguage = Orv_Runtime::Language::Chinese;
  }

  // Loads the tables; texts not given are small defaults.
  void LoadTables(std::map<std::string, std::string> texts = {}) {
    std::map<std::string, std::string> all{
        {"TplLanguage", R"([{"Key":"TipDailyTasksTime1","Chinese":"{0}天{1}小时","English":"{0}d {1}h"},
                           {"Key":"TipDailyTasksTime2","Chinese":"{0}小时{1}分","English":"{0}h {1}m"},
                           {"Key":"TipDailyTasksTime3","Chinese":"{0}分{1}秒","English":"{0}m {1}s"}])"},
        {"TplMap", R"([{"Type":1,"Complete":[0,0],"Row":2,"Col":3,"Obstacle":0,"RewardTime":10},
                      {"Type":2,"Complete":[1,2],"Row":3,"Col":3,"Obstacle":0,"RewardTime":20},
                      {"Type":3,"Complete":[3,4],"Row":4,"Col":4,"Obstacle":0,"RewardTime":30}])"},
        {"JigsawUnit", R"([{"Type":1,"Complete":[0,99],"Shape":[[2,1]]}])"},
        {"TplSundry",
         R"([{"JigsawUnitRefreshTime":3,"EachMapJigsawUnitReward":3,"InitOneJigsawUnit":2,"GameTime":60,"OptionalNumber":3}])"},
        {"TableVersionInfo", R"({"Versions":{}})"},
    };
    // A given text replaces the whole default table of that name; rows are not merged. Passing
    // only TplMap therefore keeps the other defaults, such as the starting time of 60.
    for (auto& [name, text] : texts) all[name] = text;
    std::vector<std::string> keys, values;
    for (auto& [name, text] : all) {
      // Both lists are filled in the same pass, so a path and its text share an index.
      keys.push_back("TableDatas/" + name + ".json");
      values.push_back(text);
    }
    SH_TableData::Instance()->InitializeFromTexts(keys, values);
  }

  int Count(const std::string& event) const {
    return static_cast<int>(std::count(m_Events.begin(), m_Events.end(), event));
  }

  std::filesystem::path m_Dir;
  std::shared_ptr<Orv_Runtime::Orv> m_Root;
  std::vector<std::string> m_Events;
};
