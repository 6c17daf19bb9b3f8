/*
 * Checks the timer module and the log module by stepping frames of chosen length and reading the
 * captured console lines. The timer tests pin down when a callback fires, what time is carried
 * over, and what stopping, pausing or throwing does to a timer. The log tests cover the line
 * layout, the levels that stay off the console, and entries queued by other threads, which are
 * written by the Log tick in the next frame. Both fixtures bring the framework up first, because
 * Orv::Timer and Orv::Log are set by it.
 */
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "OrvTestRig.h"
#include "framework/core/Orv_Mod_Log.h"
#include "framework/core/Orv_Mod_Timer.h"

using namespace Orv_Runtime;

namespace {
class Timer_ : public OrvTestRig {
 protected:
  void SetUp() override {
    OrvTestRig::SetUp();
    BringUp();
  }
  // Goes from the interface in the slot to the concrete module, which is needed for IsRunning. It
  // relies on the slot holding an Orv_Mod_Timer, so BringUp must have run.
  Orv_Mod_Timer& Module() { return *dynamic_cast<Orv_Mod_Timer*>(Orv::Timer); }
};
}  // namespace

TEST_F(Timer_, OneShotFiresOnceWhenTheTickExceedsTheInterval) {
  int fired = 0;
  // The arguments are the interval, whether the timer fires once only, the callback, and whether
  // it ignores the time scale.
  auto t = Orv::Timer->GetTimer(
      0.5f, true, [&] { ++fired; }, false);
  t->Start();
  Frame(0.2f);
  Frame(0.2f);
  EXPECT_EQ(fired, 0);
  // Two frames give 0.4, below 0.5; this third one brings the sum to 0.6 and fires the timer.
  Frame(0.2f);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(t->IsOver());
  EXPECT_TRUE(Module().IsRunning(t.get())) << "leaves the running set one tick later";
  Frame(0.2f);
  EXPECT_FALSE(Module().IsRunning(t.get()));
  EXPECT_EQ(fired, 1);
}

TEST_F(Timer_, ExactlyReachingTheIntervalDoesNotFire) {
  int fired = 0;
  Orv::Timer
      ->GetTimer(
          0.5f, true, [&] { ++fired; }, false)
      ->Start();
  // 0.5 is exact in a float, so this hits the interval precisely and shows that the comparison is
  // strict.
  Frame(0.5f);
  EXPECT_EQ(fired, 0);
  Frame(0.001f);
  EXPECT_EQ(fired, 1);
}

TEST_F(Timer_, RepeatingFiresOncePerTickAndCarriesTheRest) {
  int fired = 0;
  auto t = Orv::Timer->GetTimer(
      1, false, [&] { ++fired; }, true);
  t->StartAndInvoke();
  EXPECT_EQ(fired, 1) << "fires at once";
  // 2.5 covers the interval of 1 twice, but one tick makes one call and takes off one interval,
  // leaving 1.5. That rest is already above 1, so the tiny next frame fires again.
  Frame(2.5f);
  EXPECT_EQ(fired, 2);
  EXPECT_FLOAT_EQ(t->Tick(), 1.5f);
  Frame(0.01f);
  EXPECT_EQ(fired, 3);
}

TEST_F(Timer_, PauseKeepsTimeAndTimeScaleOnlyStopsScaledTimers) {
  int scaled = 0, unscaled = 0;
  auto s = Orv::Timer->GetTimer(
      0.3f, true, [&] { ++scaled; }, false);
  auto u = Orv::Timer->GetTimer(
      0.3f, true, [&] { ++unscaled; }, true);
  s->Start();
  u->Start();
  // At time scale 0 the scaled timer gains nothing, while the unscaled one reaches 0.4 and passes
  // 0.3.
  Frame(0.2f, 0);
  Frame(0.2f, 0);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);

  s->Pause();
  Frame(0.2f);
  Frame(0.2f);
  // The two frames during the pause are not counted, nor made up later: after Resume it takes
  // another 0.4 to pass 0.3.
  EXPECT_FLOAT_EQ(s->Tick(), 0);
  s->Resume();
  Frame(0.2f);
  Frame(0.2f);
  EXPECT_EQ(scaled, 1);
}

TEST_F(Timer_, TimerMadeInACallbackCountsTheSameTick) {
  int inner = 0;
  std::shared_ptr<Orv_Timer> made;
  Orv::Timer
      ->GetTimer(
          0.1f, true,
          [&] {
            made = Orv::Timer->GetTimer(
                0.05f, true, [&] { ++inner; }, false);
            made->Start();
          },
          false)
      ->Start();
  Frame(0.15f);  // outer fires in step 1; inner joins in step 3 and counts 0.15 at once
  EXPECT_EQ(inner, 1);
}

TEST_F(Timer_, StoppingItselfAndFailuresEndTheTimer) {
  int fired = 0;
  // Declared before the timer is made so that the callback can capture it by reference and stop
  // the timer it is running in.
  std::shared_ptr<Orv_Timer> self;
  self = Orv::Timer->GetTimer(
      0.1f, false,
      [&] {
        ++fired;
        self->Stop();
      },
      false);
  self->Start();
  Frame(0.2f);
  Frame(0.2f);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(self->IsOver());

  auto bad = Orv::Timer->GetTimer(
      0.1f, false, [] { throw std::runtime_error("bad"); }, false);
  int other = 0;
  Orv::Timer
      ->GetTimer(
          0.1f, false, [&] { ++other; }, false)
      ->Start();
  bad->Start();
  Frame(0.2f);
  Frame(0.2f);
  EXPECT_TRUE(bad->IsOver());
  // Each frame of 0.2 passes the interval of 0.1, so two calls mean that the exception in the
  // other timer cost this one no tick.
  EXPECT_EQ(other, 2);
  EXPECT_TRUE(m_Errors.empty()) << "the failure goes to the silent informational log";

  auto never = Orv::Timer->GetTimer(
      0, true, [&] { ++fired; }, false);  // never started
  Frame(0.2f);
  EXPECT_FALSE(never->IsOver());
  never->Stop();
  never->Start();
  EXPECT_FALSE(never->IsStart()) << "an ended timer cannot start again";
}

namespace {
class Log_ : public OrvTestRig {
 protected:
  void SetUp() override {
    OrvTestRig::SetUp();
    BringUp();
  }
};
}  // namespace

TEST_F(Log_, ConsoleLinesAndSilentLevels) {
  // The second may change during the call, so the time is taken on both sides and the stamp may
  // match either.
  const std::string before = Orv_Mod_Log::NowText();
  Orv::Log->LogError("x {0}", {5});
  const std::string after = Orv_Mod_Log::NowText();
  // With no arguments the text is not formatted, so the placeholder stays as written instead of
  // raising an error.
  Orv::Log->LogError("a {0}", {});
  Orv::Log->LogWarning("w", {});
  Orv::Log->Log("quiet {0}", {1});
  Orv::Log->LogFiled("quiet");
  Orv::Log->LogError(std::runtime_error("raw text"));
  ASSERT_EQ(m_Errors.size(), 3u);
  EXPECT_TRUE(m_Errors[0].starts_with("<color=red>"));
  EXPECT_TRUE(m_Errors[0].ends_with("</color> -- x 5")) << m_Errors[0];
  EXPECT_TRUE(m_Errors[1].ends_with(" -- a {0}"));
  EXPECT_EQ(m_Errors[2], "raw text");
  ASSERT_EQ(m_Warnings.size(), 1u);
  EXPECT_TRUE(m_Warnings[0].starts_with("<color=green>"));
  // "<color=red>MM/DD/YYYY HH:MM:SS</color> -- ": the local time of the call.
  EXPECT_TRUE(std::regex_match(m_Errors[0],
                               std::regex(R"(<color=red>\d\d/\d\d/\d{4} \d\d:\d\d:\d\d</color> -- x 5)")))
      << m_Errors[0];
  // "<color=red>" takes 11 characters and the date and time take 19.
  const std::string stamp = m_Errors[0].substr(11, 19);
  EXPECT_TRUE(stamp == before || stamp == after) << stamp << " is not the time of the call " << before;
}

// The Log tick comes first: a delayed entry that cannot be formatted must not stop it, nor
// the modules ticked after it.
TEST_F(Log_, ADelayedEntryThatCannotBeFormattedIsWrittenAsItStands) {
  bool timerFired = false;
  Orv::Timer
      ->GetTimer(
          0.01f, true, [&] { timerFired = true; }, false)
      ->Start();
  std::thread worker([] {
    Orv::Log->LogErrorInMainThread("first {0}", {1});
    Orv::Log->LogErrorInMainThread("bad {1}", {1});
    Orv::Log->LogErrorInMainThread("last {0}", {3});
  });
  // Joined before the frame, so all three entries are queued when the Log tick runs.
  worker.join();
  Frame(0.016f);
  ASSERT_EQ(m_Errors.size(), 3u);
  EXPECT_TRUE(m_Errors[0].ends_with("[delay] </color> first 1"));
  EXPECT_TRUE(m_Errors[1].ends_with("[delay] </color> bad {1}")) << m_Errors[1];
  EXPECT_TRUE(m_Errors[2].ends_with("[delay] </color> last 3"));
  ASSERT_EQ(m_Warnings.size(), 1u);
  EXPECT_NE(m_Warnings[0].find("cannot be formatted"), std::string::npos);
  EXPECT_TRUE(timerFired) << "the modules after the Log tick still ran";
}

TEST_F(Log_, EntriesFromOtherThreadsArriveInOrderInTheNextTick) {
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([w] {
      for (int i = 0; i < 50; ++i) Orv::Log->LogErrorInMainThread("w{0} #{1}", {w, i});
    });
  for (auto& t : workers) t.join();
  Orv::Log->LogInMainThread("info {0}", {1});
  EXPECT_TRUE(m_Errors.empty()) << "written only by the tick";
  Frame(0.016f);
  ASSERT_EQ(m_Errors.size(), 200u);
  std::vector<int> next(4, 0);
  for (auto& line : m_Errors) {
    const auto at = line.find(" -- <color=blue> [delay] </color> w");
    ASSERT_NE(at, std::string::npos) << line;
    // The searched text is 35 characters long and ends in "w", so the character after it is the
    // worker's number, a single digit for workers 0 to 3.
    const int w = line[at + 35] - '0';
    // Each worker's entries must come in its own order, while entries of different workers may
    // mix. The "#" keeps 5 from matching the end of 15.
    EXPECT_TRUE(line.ends_with("#" + std::to_string(next[w]))) << line;
    ++next[w];
  }
  // A second tick adds nothing, so the first one emptied the queue.
  Frame(0.016f);
  EXPECT_EQ(m_Errors.size(), 200u);
}
