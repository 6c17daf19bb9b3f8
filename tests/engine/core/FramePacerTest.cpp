// The frame schedule: due times follow each other a budget apart whatever each frame's work
// took, and a schedule that cannot be kept starts over instead of racing to catch up.
#include <gtest/gtest.h>

#include "engine/core/FramePacer.h"

using namespace engine;
using namespace std::chrono_literals;

TEST(FramePacer, DueTimesStayABudgetApartAndStartOverWhenTheyCannotBeKept) {
  using T = FramePacer::Clock::time_point;
  const T t0 = T() + 100s;
  const auto budget = 16ms;
  const struct {
    const char* what;
    T frameStart;
    T due;
  } steps[] = {
      {"the first frame is due a budget after its start", t0, t0 + 16ms},
      {"a frame that started late keeps the absolute schedule", t0 + 19ms, t0 + 32ms},
      {"one that started early too", t0 + 30ms, t0 + 48ms},
      {"a stall of more than a budget starts over from the late frame", t0 + 100ms, t0 + 116ms},
      {"a start far before the schedule (a clock step) starts over", t0 + 80ms, t0 + 96ms},
  };
  FramePacer pacer;
  for (const auto& s : steps) EXPECT_EQ(pacer.Schedule(s.frameStart, budget), s.due) << s.what;
  pacer.Reset();
  EXPECT_EQ(pacer.Schedule(t0 + 97ms, budget), t0 + 113ms) << "after a reset the schedule starts over";
}
