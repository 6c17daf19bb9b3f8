#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "game/autoplay/RunReport.h"

TEST(RunReportTest, CountsBoardsAndEveryRunStarted) {
  RunReport r;
  r.Observe(0, 4, false, 0);  // start screen
  for (int c : {0, 0, 1, 1, 2, 3}) r.Observe(c, 4, true, 1);
  r.Observe(3, 4, true, 1);  // settlement over the game screen: still playing
  r.Observe(0, 4, true, 2);  // again: a second run, ended with no board
  r.Observe(0, 4, true, 2);
  r.Observe(0, 4, true, 3);  // again, and again no board
  r.Observe(2, 4, true, 3);
  r.Observe(2, 5, false, 3);  // done: back to the start screen
  r.Observe(0, 5, true, 4);   // a fourth run
  r.Observe(1, 5, true, 4);
  EXPECT_EQ(r.BoardsCompleted(), 3 + 0 + 2 + 1);
  EXPECT_EQ(r.Runs(), 4);
  EXPECT_EQ(r.Best(), 5);
}

TEST(RunReportTest, CountsEachEndedRunByItsReason) {
  RunReport r;
  // A run ends on the clock (seen for several frames), a restart, a dead end, a restart,
  // a give-up; a run still in play counts nothing.
  for (RunEnd e : {RunEnd::None, RunEnd::TimeUp, RunEnd::TimeUp, RunEnd::None, RunEnd::NoMoves,
                   RunEnd::NoMoves, RunEnd::None, RunEnd::GaveUp, RunEnd::None})
    r.ObserveEnd(e);
  r.SetLanguage("English");
  EXPECT_EQ(r.EndedOnClock(), 1);
  EXPECT_EQ(r.EndedNoMoves(), 1);
  EXPECT_EQ(r.GaveUp(), 1);
  auto j = nlohmann::json::parse(r.ToJson());
  EXPECT_EQ(j["ended_on_clock"], 1);
  EXPECT_EQ(j["ended_no_moves"], 1);
  EXPECT_EQ(j["gave_up"], 1);
  EXPECT_EQ(j["language"], "English");
}

TEST(RunReportTest, JsonHasTheFieldsAndCountsProblemLines) {
  RunReport r;
  engine::Console::Warning("a warning for the report test");
  engine::Console::Error("an error for the report test");
  engine::Console::Info("info lines are not counted");
  r.CountFrame();
  r.CountFrame();
  r.SetSeconds(1.5);
  auto j = nlohmann::json::parse(r.ToJson());
  for (const char* key : {"boards_completed", "best", "runs", "frames", "seconds", "errors", "warnings"})
    EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j["frames"], 2);
  EXPECT_EQ(j["errors"], 1);
  EXPECT_EQ(j["warnings"], 1);
  EXPECT_DOUBLE_EQ(j["seconds"].get<double>(), 1.5);
  std::string error;
  EXPECT_FALSE(r.Write("/nonexistent-dir/r.json", error));
  EXPECT_NE(error.find("/nonexistent-dir/r.json"), std::string::npos);
}
