// The board model on the framework: generation, preview, placing and completion.
#include <gtest/gtest.h>

#include "GameModelRig.h"
#include "framework/core/IOrv_Mod_Data.h"
#include "game/model/JigsawUnitData.h"

using Orv_Runtime::Orv;

class BoardModel : public GameModelRig {
 protected:
  // A piece record with the given shape, registered like a generated one.
  std::shared_ptr<JigsawUnitData> Piece(MapGrid shape) {
    // The generated shape is replaced, so tests choose the layout whatever the table holds. SetUp
    // resets the manager, so ids start at 1 in each test, and some tests compare board cells with
    // those literal ids.
    auto record = JigsawUnitDataManager::Instance()->GenJigsawUnitData(1);
    record->Shape = std::move(shape);
    return record;
  }
  // Previews and drops a piece at a cell.
  void Drop(const JigsawUnitData& piece, int startIndex) {
    // Placing works from the current preview, so CheckLightMap must come first, and the preview is
    // cleared last. A failed assertion here returns only from Drop; the calling test carries on.
    SH_MapData* map = SH_MapData::Instance();
    map->CheckLightMap(startIndex, piece);
    ASSERT_FALSE(map->LightingDatas.empty()) << "no fit at " << startIndex;
    map->ApplyMapJigsawUnitLight(static_cast<int32_t>(piece.ID()));
    map->ClearLightingMap();
  }
};

TEST_F(BoardModel, GenerationFromTheTable) {
  LoadTables({{"TplMap", R"([{"Type":1,"Complete":[0,0],"Row":2,"Col":3,"Obstacle":0,"RewardTime":10},
                             {"Type":5,"Complete":[1,9],"Row":6,"Col":7,"Obstacle":6,"RewardTime":10}])"}});
  SH_MapData* map = SH_MapData::Instance();
  map->GeneratorMap(1);
  EXPECT_EQ(map->MapDatas, MapGrid(2, std::vector<int32_t>(3, 0)));
  EXPECT_EQ(Count(EventDefine::EventUpdateMap), 1);

  // The 4 is only a marker: a successful generation must empty the list, while the unknown type
  // further down must leave the same marker in place.
  map->UsingJigsaws = {4};
  map->GeneratorMap(5);
  EXPECT_EQ(map->MapDatas.size(), 6u);
  EXPECT_EQ(map->MapDatas[0].size(), 7u);
  int stones = 0;
  for (auto& row : map->MapDatas)
    for (int v : row) stones += v == -1;
  EXPECT_EQ(stones, 6);
  EXPECT_TRUE(map->UsingJigsaws.empty());
  EXPECT_EQ(Count(EventDefine::EventUpdateMap), 2);

  // A type missing from the table changes nothing and raises nothing.
  MapGrid before = map->MapDatas;
  map->UsingJigsaws = {4};
  map->GeneratorMap(42);
  // The requested type is remembered even though the table has no row for it; only the board, the
  // piece list and the event count stay as they were.
  EXPECT_EQ(map->GetCurMapType(), 42);
  EXPECT_EQ(map->MapDatas, before);
  EXPECT_EQ(map->UsingJigsaws, (std::vector<int32_t>{4}));
  EXPECT_EQ(Count(EventDefine::EventUpdateMap), 2);
}

TEST_F(BoardModel, InfeasibleObstacleCountIsReportedAndTheRunGoesOn) {
  LoadTables({{"TplMap", R"([{"Type":1,"Complete":[0,0],"Row":3,"Col":3,"Obstacle":0,"RewardTime":10},
                             {"Type":7,"Complete":[1,1],"Row":3,"Col":3,"Obstacle":6,"RewardTime":10}])"}});
  SH_MapData* map = SH_MapData::Instance();
  map->GeneratorMap(7);
  // Six obstacles cannot be placed on 3 x 3 under the spacing rules. That yields exactly one
  // error, yet a 3 x 3 board is still stored and its update event is still raised.
  ASSERT_EQ(m_Errors.size(), 1u);
  EXPECT_NE(m_Errors[0].find("map Type 7 (3 x 3) cannot take 6 obstacles"), std::string::npos) << m_Errors[0];
  EXPECT_EQ(map->MapDatas.size(), 3u);
  EXPECT_EQ(Count(EventDefine::EventUpdateMap), 1);
}

TEST_F(BoardModel, APreviewPlacesOnlyThePieceThatMadeIt) {
  LoadTables();
  SH_MapData* map = SH_MapData::Instance();
  map->MapDatas = MapGrid(3, std::vector<int32_t>(3, 0));
  auto a = Piece({{1}, {1}, {1}});
  auto b = Piece({{1}, {1}});
  const auto idA = static_cast<int32_t>(a->ID()), idB = static_cast<int32_t>(b->ID());
  map->CheckLightMap(0, *a);
  EXPECT_TRUE(map->HasLightingFor(idA));
  // On three columns, cell 5 is row 1, column 2, so the standing pair previews cells 5 and 8.
  map->CheckLightMap(5, *b);  // another piece's preview replaces it
  EXPECT_TRUE(map->HasLightingFor(idB));
  EXPECT_FALSE(map->HasLightingFor(idA));

  // A refused placement must change nothing: the board stays empty and no piece is listed as used.
  EXPECT_FALSE(map->ApplyMapJigsawUnitLight(idA)) << "A may not take B's cells {5, 8}";
  EXPECT_EQ(map->MapDatas, MapGrid(3, std::vector<int32_t>(3, 0)));
  EXPECT_TRUE(map->UsingJigsaws.empty());
  EXPECT_TRUE(map->ApplyMapJigsawUnitLight(idB));
  EXPECT_EQ(map->MapDatas[1][2], idB);
  EXPECT_EQ(map->MapDatas[2][2], idB);
  map->ClearLightingMap();
  EXPECT_FALSE(map->HasLightingFor(idB)) << "a cleared preview belongs to no one";
}

TEST_F(BoardModel, PreviewRaisesItsEventAndClears) {
  LoadTables();
  SH_MapData* map = SH_MapData::Instance();
  map->GeneratorMap(1);  // 2 x 3
  auto piece = Piece({{1, 1}});
  m_Events.clear();
  // Cell 4 is row 1, column 1 on the 2 x 3 board, so the lying pair covers cells 4 and 5.
  map->CheckLightMap(4, *piece);
  EXPECT_EQ(map->CurCheckStartIndex, 4);
  EXPECT_EQ(map->LightingDatas, (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(Count(EventDefine::EventUpdateLightingMap), 1);
  map->CheckLightMap(5, *piece);  // one column beyond
  EXPECT_TRUE(map->LightingDatas.empty());
  // A preview that does not fit resets the start index to 0 and still raises the event, so
  // listeners learn that the earlier highlight is gone.
  EXPECT_EQ(map->CurCheckStartIndex, 0);
  EXPECT_EQ(Count(EventDefine::EventUpdateLightingMap), 2);
}

TEST_F(BoardModel, DroppingAndMovingAPiece) {
  LoadTables();
  SH_MapData* map = SH_MapData::Instance();
  map->GeneratorMap(1);
  auto first = Piece({{1, 1}});
  Drop(*first, 0);
  EXPECT_EQ(map->MapDatas[0], (std::vector<int32_t>{1, 1, 0}));
  // Moving it over its own cells: the old cells are freed.
  Drop(*first, 1);
  EXPECT_EQ(map->MapDatas[0], (std::vector<int32_t>{0, 1, 1}));
  // Piece 1 was dropped twice, but its id is listed once. The move from cells 0 and 1 to 1 and 2
  // freed cell 0, which the next piece takes.
  EXPECT_EQ(map->UsingJigsaws, (std::vector<int32_t>{1}));
  auto second = Piece({{1}});
  Drop(*second, 0);
  EXPECT_EQ(map->UsingJigsaws, (std::vector<int32_t>{1, 2}));
  // Another piece in the way gives no preview.
  map->CheckLightMap(1, *second);
  EXPECT_TRUE(map->LightingDatas.empty());
}

TEST_F(BoardModel, CompletionRewardsCountsAndMovesOn) {
  LoadTables();
  Game* game = Game::Instance();
  game->StartGame();  // board 1: 2 x 3, reward 10
  SH_MapData* map = SH_MapData::Instance();
  auto a = Piece({{1, 1, 1}});
  auto b = Piece({{1, 1, 1}});
  Drop(*a, 0);
  map->CheckMapComplete();  // not full yet
  EXPECT_EQ(game->CompleteNum, 0);
  Drop(*b, 3);
  // Clears the events of the first board, so the count at the end covers only the board that
  // follows completion.
  m_Events.clear();
  map->CheckMapComplete();
  // The default tables start the game with 60 and board 1 rewards 10, giving 70.
  EXPECT_EQ(game->GameTime, 70);
  EXPECT_EQ(game->CompleteNum, 1);
  EXPECT_TRUE(a->Shape.empty());  // given back
  EXPECT_TRUE(b->Shape.empty());
  // The next board is chosen with the raised count: one completed map falls in type 2's range,
  // whereas the old count of 0 would match type 1 again.
  EXPECT_EQ(map->GetCurMapType(), 2);  // Complete [1, 2]
  EXPECT_EQ(map->MapDatas.size(), 3u);
  EXPECT_EQ(Count(EventDefine::EventUpdateMap), 1);
}

TEST_F(BoardModel, NextBoardPastEveryRangeAndMissingRows) {
  LoadTables({{"TplMap", R"([{"Type":1,"Complete":[0,0],"Row":2,"Col":3,"Obstacle":0,"RewardTime":10},
                             {"Type":2,"Complete":[1,2],"Row":3,"Col":3,"Obstacle":0,"RewardTime":20},
                             {"Type":3,"Complete":[3,4],"Row":4,"Col":4,"Obstacle":0,"RewardTime":30},
                             {"Type":4,"Complete":[9,9],"Row":2,"Col":2,"Obstacle":0,"RewardTime":30}])"}});
  Game* game = Game::Instance();
  game->Reset();
  SH_MapData* map = SH_MapData::Instance();
  // Each pair is the count before completion and the type expected after it. Count 2 becomes 3 and
  // falls in [3, 4], type 3. Count 4 becomes 5, in the gap before [9, 9], and count 40 becomes 41,
  // past every range; both give type 4.
  for (auto [count, expected] : {std::pair{0, 2}, {1, 2}, {2, 3}, {3, 3}, {4, 4}, {8, 4}, {40, 4}}) {
    // Each round starts again from the 2 x 3 board, because completing it replaced the board; the
    // six-cell piece then fills it in one drop.
    map->GeneratorMap(1);
    game->CompleteNum = count;
    auto piece = Piece({{1, 1, 1}, {1, 1, 1}});
    Drop(*piece, 0);
    map->CheckMapComplete();
    // count + 1 maps after completion; the first record's range [0, 0] never matches then.
    EXPECT_EQ(map->GetCurMapType(), expected) << "after " << count + 1 << " maps";
  }
  // A board whose row is gone: no time, but the map still counts and the next one comes.
  map->MapDatas = MapGrid{{-1, 0}};
  auto piece = Piece({{1}});
  game->CompleteNum = 0;
  game->GameTime = 5;
  map->GeneratorMap(99);  // unknown: the board stays, the type is remembered
  // An obstacle counts as filled, so this 1 x 2 board is complete. The piece is written straight
  // into its cell without a drop and is still given back.
  map->MapDatas = MapGrid{{-1, static_cast<int32_t>(piece->ID())}};
  map->CheckMapComplete();
  EXPECT_EQ(game->GameTime, 5);
  EXPECT_EQ(game->CompleteNum, 1);
  EXPECT_EQ(map->GetCurMapType(), 2);
  EXPECT_TRUE(piece->Shape.empty());
}
