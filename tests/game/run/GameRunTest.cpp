// The run state: rewards, the best count, resets, and piece sizes.
#include <gtest/gtest.h>

#include "GameModelRig.h"
#include "framework/core/IOrv_Mod_Data.h"
#include "game/model/JigsawUnitData.h"
#include "game/model/PreferenceKeys.h"
#include "game/model/UT_CommonTool.h"

using Orv_Runtime::Orv;

class GameRun : public GameModelRig {};

// Each field is spoiled before Reset, so one that Reset forgot would keep its odd value (5
// completed, id 40) and fail the test. The best count goes the other way: 7 sits in the
// preferences and Reset has to read it into the game.
TEST_F(GameRun, ResetTakesTheTableValuesAndLeavesPreferencesAlone) {
  LoadTables();
  engine::Prefs::SetInt(PreferenceKeys::HightCompleteMapNumKey, 7);
  Game* game = Game::Instance();
  game->CompleteNum = 5;
  JigsawUnitDataManager::Instance()->JigsawUnitDataGenID = 40;
  game->Reset();
  EXPECT_EQ(game->HightCompleteNum, 7);
  EXPECT_EQ(game->RewardUnitNum, 2);
  EXPECT_EQ(game->CompleteNum, 0);
  EXPECT_EQ(game->GameTime, 60);
  EXPECT_EQ(JigsawUnitDataManager::Instance()->JigsawUnitDataGenID, 1);
  EXPECT_EQ(engine::Prefs::GetInt(PreferenceKeys::HightCompleteMapNumKey), 7);
  // A first run on a new install starts from 0.
  engine::Prefs::DeleteAll();
  game->Reset();
  EXPECT_EQ(game->HightCompleteNum, 0);
  // Reading a missing best count must fall back to 0 without writing the key, or every reset would
  // create a stored record.
  EXPECT_FALSE(engine::Prefs::HasKey(PreferenceKeys::HightCompleteMapNumKey));
}

TEST_F(GameRun, BestCountIsStoredAtOnceAndOnlyOnANewRecord) {
  LoadTables();
  engine::Prefs::SetInt(PreferenceKeys::HightCompleteMapNumKey, 2);
  engine::Prefs::Save();
  Game* game = Game::Instance();
  game->Reset();
  game->AddCompleteMapNum();
  game->AddCompleteMapNum();
  // Reload drops values that were set but not saved, so the reads after it see only what
  // AddCompleteMapNum itself saved. With a stored best of 2, the second completed map only equals
  // the record; the third exceeds it and must reach the disk as 3.
  engine::Prefs::Reload();  // what is on disk
  EXPECT_EQ(engine::Prefs::GetInt(PreferenceKeys::HightCompleteMapNumKey), 2);
  EXPECT_EQ(game->HightCompleteNum, 2);
  game->AddCompleteMapNum();
  engine::Prefs::Reload();
  EXPECT_EQ(engine::Prefs::GetInt(PreferenceKeys::HightCompleteMapNumKey), 3);
  EXPECT_EQ(game->HightCompleteNum, 3);
}

// A reward falls due when the completed count is a multiple of k: k=3 grants at maps 3, 6 and 9,
// and k=1 at each map. With k=0 nothing is granted, so zero has to be handled apart from the
// multiple test.
TEST_F(GameRun, RewardPiecesAtMultiples) {
  for (auto [k, expected] :
       {std::pair{3, std::vector<int>{3, 6, 9}}, {1, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {0, {}}}) {
    // The singletons are dropped for each k, so the completed count starts over and the new table
    // is the one in use.
    ResetGameSingletons();
    LoadTables(
        {{"TplSundry", "[{\"JigsawUnitRefreshTime\":3,\"EachMapJigsawUnitReward\":" + std::to_string(k) +
                           ",\"InitOneJigsawUnit\":0,\"GameTime\":60,\"OptionalNumber\":3}]"}});
    Game* game = Game::Instance();
    game->Reset();
    std::vector<int> granted;
    for (int map = 1; map <= 9; ++map) {
      int before = game->RewardUnitNum;
      // Clearing here limits the event count to this one completion, so an event without a piece,
      // or a piece without an event, shows up at the exact map.
      m_Events.clear();
      game->AddCompleteMapNum();
      if (game->RewardUnitNum == before + 1) {
        granted.push_back(map);
        EXPECT_EQ(Count(EventDefine::EventRewardUnitAdd), 1);
      } else {
        EXPECT_EQ(Count(EventDefine::EventRewardUnitAdd), 0);
      }
    }
    EXPECT_EQ(granted, expected) << "k=" << k;
  }
}

TEST_F(GameRun, RestartGivesAFreshRunOnBoardOne) {
  LoadTables();
  Game* game = Game::Instance();
  game->StartGame();
  EXPECT_EQ(SH_MapData::Instance()->GetCurMapType(), 1);
  game->GameTime = 3;
  game->RewardUnitNum = 0;
  game->CompleteNum = 4;
  JigsawUnitDataManager::Instance()->GenJigsawUnitData(2);
  // Events from StartGame are dropped, so the exact list below covers ClearGame and RestartGame
  // together and also fixes their order.
  m_Events.clear();
  game->ClearGame();
  game->RestartGame();
  EXPECT_EQ(game->GameTime, 60);
  EXPECT_EQ(game->RewardUnitNum, 2);
  EXPECT_EQ(game->CompleteNum, 0);
  EXPECT_EQ(SH_MapData::Instance()->GetCurMapType(), 1);
  EXPECT_EQ(m_Events, (std::vector<std::string>{"EventUpdateMap", "EventRestartGame"}));
  // Id 1 shows that the restart also rewound the numbering, after the piece made above had used up
  // a number.
  EXPECT_EQ(JigsawUnitDataManager::Instance()->GenJigsawUnitData(1)->ID(), 1);
}

TEST_F(GameRun, ClearGameGivesEveryPieceBack) {
  LoadTables();
  Game::Instance()->ClearGame();  // no pieces yet: nothing to do
  auto* manager = JigsawUnitDataManager::Instance();
  auto a = manager->GenJigsawUnitData(3);
  auto b = manager->GenJigsawUnitData(1);
  // Only one of the two pieces is marked as in use, so clearing is checked for both states. The
  // shared pointers keep the records readable after they are given back.
  a->IsUsing = true;
  Game::Instance()->ClearGame();
  EXPECT_TRUE(a->Shape.empty());
  EXPECT_FALSE(a->IsUsing);
  EXPECT_TRUE(b->Shape.empty());
}

TEST_F(GameRun, PieceRecordsAreNumberedAndSizesChecked) {
  LoadTables();
  auto* manager = JigsawUnitDataManager::Instance();
  auto first = manager->GenJigsawUnitData(4);
  EXPECT_EQ(first->ID(), 1);
  EXPECT_EQ(Orv::Data->Get<JigsawUnitData>(1, false), first);
  EXPECT_EQ(manager->GenJigsawUnitData(20)->ID(), 2);
  EXPECT_THROW(manager->GenJigsawUnitData(21), std::invalid_argument);
  EXPECT_THROW(manager->GenJigsawUnitData(0), std::invalid_argument);
  // Sizes 1 to 20 are accepted. The two refused calls used up no number: ids 1 and 2 were handed
  // out, so the next is 3.
  EXPECT_EQ(manager->JigsawUnitDataGenID, 3);
  // A record handed out again starts empty.
  first->SnapMapStartIndex = 9;
  manager->Reset();
  auto again = manager->GenJigsawUnitData(1);
  // The numbering restarts at 1 and the same object comes back for that id, which is why the
  // leftover 9 has to be wiped.
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->SnapMapStartIndex, 0);
  EXPECT_EQ(again->Shape, (MapGrid{{1}}));
}

TEST_F(GameRun, ShapeNumFollowsTheWeights) {
  LoadTables({{"JigsawUnit", R"([
      {"Type":1,"Complete":[0,1],"Shape":[[2,1],[3,3]]},
      {"Type":2,"Complete":[1,1],"Shape":[[5,1]]},
      {"Type":3,"Complete":[2,5],"Shape":[[4,1]]},
      {"Type":4,"Complete":[9,9],"Shape":[[7,1]]}])"}});
  Game* game = Game::Instance();
  game->Reset();
  // Counting seeds up from 11 makes the 4000 draws repeat exactly on each run.
  int32_t seed = 11;
  UT_CommonTool::ScopedSeedSource seeds([&] { return seed++; });
  std::map<int, int> counts;
  for (int i = 0; i < 4000; ++i) counts[game->GetShapeNum()]++;
  EXPECT_EQ(counts.size(), 2u);
  // With no map completed, only the first row's range holds the count. Its sizes 2 and 3 weigh 1
  // and 3, so size 3 is expected in 3/(1+3) = 0.75 of the draws.
  EXPECT_NEAR(counts[3] / 4000.0, 0.75, 0.04);
  game->CompleteNum = 2;  // the first row whose range holds the count
  EXPECT_EQ(game->GetShapeNum(), 4);
  game->CompleteNum = 50;  // beyond every range: the last record
  EXPECT_EQ(game->GetShapeNum(), 7);
  // A row that can never choose a size, or no rows at all, never load (the table rules).
}

TEST_F(GameRun, SettlementWithoutAScreenIsReported) {
  LoadTables();
  const auto* registered = Game::SettlementPanelType;
  Game::SettlementPanelType = nullptr;
  Game::Instance()->Settlement();
  // The panel type is static, so it is put back before the assertions: a failing ASSERT leaves the
  // test at once and later tests would find it null.
  Game::SettlementPanelType = registered;
  ASSERT_FALSE(m_Errors.empty());
  EXPECT_NE(m_Errors.back().find("no settlement screen"), std::string::npos);
}
