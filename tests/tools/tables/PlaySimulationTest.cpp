// The table simulator: the shipped tables let a simple player get well past the first
// boards, and a table whose pieces cannot fit its boards is caught at once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/tables/PlaySimulation.h"

namespace {

cfg::Json Shipped(const char* name) {
  std::ifstream in(std::string(QUILLET_SOURCE_DIR) + "/content/TableDatas/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return cfg::Json::parse(text.str());
}

}  // namespace

TEST(PlaySimulation, ShippedTablesCarryAPlayerPastTheFirstBoards) {
  cfg::Tpl::Map maps(Shipped("TplMap"));
  cfg::Tpl::JigsawUnit pieces(Shipped("JigsawUnit"));
  cfg::Tpl::Sundry sundry(Shipped("TplSundry"));
  auto result = PlaySimulation::Run(maps, pieces, sundry, 60);
  ASSERT_EQ(result.BoardsPerRun.size(), 60u);
  EXPECT_GE(result.Median(), 6);
  EXPECT_GE(result.Percentile(10), 3);
  // Repeatable: the same seed gives the same runs.
  EXPECT_EQ(PlaySimulation::Run(maps, pieces, sundry, 20).BoardsPerRun,
            PlaySimulation::Run(maps, pieces, sundry, 20).BoardsPerRun);
}

TEST(PlaySimulation, PiecesThatNeverFitBlockTheFirstBoard) {
  cfg::Tpl::Map maps(
      cfg::Json::parse(R"([{"Type":1,"Complete":[0,99],"Row":3,"Col":3,"Obstacle":0,"RewardTime":10}])"));
  cfg::Tpl::JigsawUnit pieces(cfg::Json::parse(R"([{"Type":1,"Complete":[0,99],"Shape":[[12,1]]}])"));
  cfg::Tpl::Sundry sundry(cfg::Json::parse(
      R"([{"JigsawUnitRefreshTime":3,"EachMapJigsawUnitReward":0,"InitOneJigsawUnit":2,"GameTime":60,"OptionalNumber":3}])"));
  auto result = PlaySimulation::Run(maps, pieces, sundry, 10);
  EXPECT_EQ(result.Median(), 0);
  EXPECT_EQ(result.BoardsPerRun.back(), 0);
}
