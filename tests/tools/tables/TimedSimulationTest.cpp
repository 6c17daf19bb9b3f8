// The timed simulation on small tables whose outcome is known by hand.
#include "tools/tables/TimedSimulation.h"

#include <gtest/gtest.h>

namespace {

struct SmallTables {
  cfg::Tpl::Map Maps;
  cfg::Tpl::JigsawUnit Pieces;
  cfg::Tpl::Sundry Sundry;
  TimedSimulation::Tables Rules() const { return {Maps, Pieces, Sundry}; }
};

SmallTables Make(const char* maps, const char* pieces, const char* sundry) {
  return {cfg::Tpl::Map(cfg::Json::parse(maps)), cfg::Tpl::JigsawUnit(cfg::Json::parse(pieces)),
          cfg::Tpl::Sundry(cfg::Json::parse(sundry))};
}

}  // namespace

TimedSimulation::Player Solver(double pace, TimedSimulation::WayOut ways = {}) {
  return {TimedSimulation::Policy::Solver, pace, ways};
}

constexpr TimedSimulation::WayOut kNoWayOut{false, false};

TEST(TimedSimulation, RunsEndAsTheRulesSayWhateverTheSeed) {
  // A 1 x 2 board and pieces of 3 cells in a line (1 x 3 or 3 x 1): without a way out nothing
  // ever fits, there is no reward piece and no slot counts down, so every run is stuck at once.
  const auto stuck = Make(R"([{"Type":1,"Complete":[0,99],"Row":1,"Col":2,"Obstacle":0,"RewardTime":5}])",
                          R"([{"Type":1,"Complete":[0,99],"Shape":[[3,1]]}])",
                          R"([{"JigsawUnitRefreshTime":2,"EachMapJigsawUnitReward":0,"InitOneJigsawUnit":0,
                               "GameTime":30,"OptionalNumber":2}])");
  auto summary = TimedSimulation::Summarize(
      Solver(1.0), TimedSimulation::PlayRuns(stuck.Rules(), Solver(1.0, kNoWayOut), 50, 7));
  EXPECT_EQ(summary.Runs, 50);
  EXPECT_EQ(summary.EndedNoMoves, 1.0);
  EXPECT_EQ(summary.BoardsMedian, 0);
  EXPECT_FALSE(summary.FirstBoardSecondsP95) << "no run completed a board";

  // New pieces alone cannot help (they are as long as before): the player buys them at 1, 2,
  // ..., 7 s, 3 s each, until the clock (30 s, less 21) has no more than 3 s left at 8 s.
  for (const auto& r : TimedSimulation::PlayRuns(stuck.Rules(), Solver(1.0, {false, true}), 5, 7)) {
    EXPECT_EQ(r.End, TimedSimulation::Ending::NoMoves);
    EXPECT_EQ(r.NewPiecesUsed, 7);
    EXPECT_DOUBLE_EQ(r.Seconds, 7);
  }
  // A tray drawn to fit gives pieces the board takes: runs end on the clock.
  for (const auto& r : TimedSimulation::PlayRuns(stuck.Rules(), Solver(1.0), 5, 7)) {
    EXPECT_EQ(r.End, TimedSimulation::Ending::Clock);
    EXPECT_GE(r.Boards, 5);
  }

  // The same board with two reward pieces: the player fills it with them at 1 s and 2 s (the
  // second drop completes it 0.3 s later, +5 s), then is stuck on the next board at 2.3 s.
  const auto rewards = Make(R"([{"Type":1,"Complete":[0,99],"Row":1,"Col":2,"Obstacle":0,"RewardTime":5}])",
                            R"([{"Type":1,"Complete":[0,99],"Shape":[[3,1]]}])",
                            R"([{"JigsawUnitRefreshTime":2,"EachMapJigsawUnitReward":0,"InitOneJigsawUnit":2,
                                 "GameTime":30,"OptionalNumber":2}])");
  auto runs = TimedSimulation::PlayRuns(rewards.Rules(), Solver(1.0, kNoWayOut), 5, 3);
  for (const auto& r : runs) {
    EXPECT_EQ(r.Boards, 1);
    EXPECT_EQ(r.End, TimedSimulation::Ending::NoMoves);
    ASSERT_TRUE(r.FirstBoardSeconds);
    EXPECT_NEAR(*r.FirstBoardSeconds, 2.3, 1e-9);
    EXPECT_NEAR(r.Seconds, 2.3, 1e-9);
  }

  // One-cell pieces on a 1 x 1 board, one slot, 2 s a board, 10 s to start, a move every
  // 3 s: the drops at 3, 6, ..., 21 s complete a board 0.3 s later each and push the end
  // from 10 s to 12, 14, ..., 24 s; the drop due at 24 s is too late. Seven boards, 24 s.
  const auto ones = Make(R"([{"Type":1,"Complete":[0,99],"Row":1,"Col":1,"Obstacle":0,"RewardTime":2}])",
                         R"([{"Type":1,"Complete":[0,99],"Shape":[[1,1]]}])",
                         R"([{"JigsawUnitRefreshTime":1,"EachMapJigsawUnitReward":0,"InitOneJigsawUnit":0,
                              "GameTime":10,"OptionalNumber":1}])");
  for (auto policy : {TimedSimulation::Policy::Solver, TimedSimulation::Policy::Careless})
    for (const auto& r : TimedSimulation::PlayRuns(ones.Rules(), {policy, 3.0, {}}, 3, 1)) {
      EXPECT_EQ(r.End, TimedSimulation::Ending::Clock);
      EXPECT_EQ(r.Boards, 7);
      EXPECT_DOUBLE_EQ(r.Seconds, 24);
      EXPECT_EQ(r.NewPiecesUsed, 0);
    }
  // Repeatable: the same seed gives the same runs.
  for (auto policy : {TimedSimulation::Policy::Solver, TimedSimulation::Policy::Careless}) {
    auto a = TimedSimulation::PlayRuns(rewards.Rules(), {policy, 0.7, {}}, 20, 5);
    auto b = TimedSimulation::PlayRuns(rewards.Rules(), {policy, 0.7, {}}, 20, 5);
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].Seconds, b[i].Seconds);
  }
}
