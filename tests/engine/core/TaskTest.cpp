/*
 * Drives the coroutine task scheduler by hand. Tasks::Start runs a body up to its first wait, and
 * every Tasks::Step after that stands for one frame, so the tests can check counters and logs
 * between steps. Scheduler, world and clock are shared by the whole process, which is why the
 * fixture clears them after each test. Coroutine lambdas are kept in named locals because their
 * captures live in the closure, which must outlast the suspended body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
class Tasks_ : public ::testing::Test {
 protected:
  void TearDown() override {
    // A task still suspended here would hold references to locals of the finished test body.
    Tasks::Clear();
    World::Instance().Clear();
    Time::Reset();
  }
  std::vector<std::string> m_Log;
};

// With frames at 0 the loop never suspends, so the child ends inside the parent's co_await.
Task Child(std::vector<std::string>& log, int frames) {
  log.push_back("child.begin");
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  log.push_back("child.end");
}
}  // namespace

TEST_F(Tasks_, StartRunsToFirstWaitThenOneStepPerFrame) {
  int steps = 0;
  auto body = [&]() -> Task {
    ++steps;
    co_await NextFrame{};
    ++steps;
    co_await NextFrame{};
    ++steps;
  };
  const TaskId id = Tasks::Start(body());
  EXPECT_EQ(steps, 1);
  Tasks::Step();
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(Tasks::IsRunning(id));
  Tasks::Step();
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(Tasks::IsRunning(id));
}

TEST_F(Tasks_, AwaitingATaskResumesWhenItEnds) {
  auto parent = [&]() -> Task {
    m_Log.push_back("parent.begin");
    co_await Child(m_Log, 2);
    m_Log.push_back("parent.after");
    co_await Child(m_Log, 0);  // finishes without waiting: no frame is lost
    m_Log.push_back("parent.end");
  };
  Tasks::Start(parent());
  EXPECT_EQ(m_Log, (std::vector<std::string>{"parent.begin", "child.begin"}));
  Tasks::Step();
  // The child waits two frames, so the first step uses up one and logs nothing.
  EXPECT_EQ(m_Log.size(), 2u);
  Tasks::Step();
  EXPECT_EQ(m_Log, (std::vector<std::string>{"parent.begin", "child.begin", "child.end", "parent.after",
                                             "child.begin", "child.end", "parent.end"}));
  EXPECT_EQ(Tasks::Count(), 0u);
}

TEST_F(Tasks_, WaitUntilAndAsyncResults) {
  bool flag = false;
  AsyncSource<int> source;
  int got = 0;
  auto body = [&]() -> Task {
    co_await WaitUntil([&] { return flag; });
    got = co_await source.GetAsync();
  };
  Tasks::Start(body());
  Tasks::Step();
  Tasks::Step();
  flag = true;
  Tasks::Step();  // passes the predicate, now waits on the result
  EXPECT_EQ(got, 0);
  source.SetResult(42);
  // Ignored: the awaiting task and a later Then both see 42, not 7.
  source.SetResult(7);  // completes once
  Tasks::Step();
  EXPECT_EQ(got, 42);
  int viaThen = 0;
  source.GetAsync().Then([&](const int& v) { viaThen = v; });
  EXPECT_EQ(viaThen, 42) << "Then on a finished result runs at once";
}

TEST_F(Tasks_, WaitForSecondsFollowsScaledTime) {
  bool done = false;
  auto body = [&]() -> Task {
    co_await WaitForSeconds(1.0f);
    done = true;
  };
  Tasks::Start(body());
  Time::SetTimeScale(0.5f);
  // Three advances of 0.5 at scale 0.5 give 0.75; the fourth reaches 1.0 and ends the wait.
  for (int i = 0; i < 3; ++i) {
    Time::Advance(0.5f);
    Tasks::Step();
  }
  EXPECT_FALSE(done) << "0.75 scaled seconds have passed";
  Time::Advance(0.5f);
  Tasks::Step();
  EXPECT_TRUE(done);
}

TEST_F(Tasks_, TaskStopsWhenItsOwnerIsDestroyed) {
  auto owner = GameObject::Create("owner");
  int steps = 0;
  auto body = [&]() -> Task {
    for (;;) {
      ++steps;
      co_await NextFrame{};
    }
  };
  const TaskId id = Tasks::Start(body(), owner.get());
  Tasks::Step();
  GameObject::Destroy(owner.get());
  World::Instance().FlushDestroys();
  Tasks::Step();
  // One count from Start and one from the first Step; the step after the flush adds none.
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(Tasks::IsRunning(id));
}

TEST_F(Tasks_, ExceptionEndsOnlyThatTaskAndReachesAnAwaitingParent) {
  std::vector<std::string> errors;
  auto old = Console::SetSink([&](LogLevel l, const std::string& s) {
    if (l == LogLevel::Error) errors.push_back(s);
  });
  auto thrower = []() -> Task {
    co_await NextFrame{};
    throw std::runtime_error("bad step");
  };
  bool caught = false;
  auto parent = [&]() -> Task {
    try {
      co_await thrower();
    } catch (const std::runtime_error&) {
      caught = true;
    }
  };
  int other = 0;
  auto survivor = [&]() -> Task {
    co_await NextFrame{};
    ++other;
  };
  // Nobody awaits this one, so its exception becomes the single logged error; the one inside
  // parent is caught there.
  Tasks::Start(thrower());
  Tasks::Start(parent());
  Tasks::Start(survivor());
  Tasks::Step();
  // Restored before the assertions, as the sink captures the local errors vector.
  Console::SetSink(old);
  EXPECT_TRUE(caught);
  EXPECT_EQ(other, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("bad step"), std::string::npos);
}

TEST_F(Tasks_, ATaskMayStopItself) {
  // Assigned when Start returns, before the body reads it after its first wait.
  TaskId self = 0;
  int after = 0;
  auto body = [&]() -> Task {
    co_await NextFrame{};
    Tasks::Stop(self);
    co_await NextFrame{};
    ++after;
  };
  self = Tasks::Start(body());
  Tasks::Step();
  Tasks::Step();
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(Tasks::IsRunning(self));
}
