#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"

using namespace engine;

// Hooks may add and remove hooks while a phase runs; the walk stays in order and sees
// neither half-removed nor freshly added entries of its own phase.
TEST(FrameHooks, PhasesRunInOrderAndHooksMayChangeTheListWhileRunning) {
  auto& app = Application::Instance();
  std::vector<std::string> log;
  int selfId = 0, lateId = 0;
  selfId = app.AddHook(FramePhase::Input, [&] {
    log.push_back("input-once");
    app.RemoveHook(selfId);
    lateId = app.AddHook(FramePhase::Render, [&] { log.push_back("render-added"); });
    app.AddHook(FramePhase::Input, [&] { log.push_back("input-added"); });
  });
  const int b = app.AddHook(
      FramePhase::Render, [&] { log.push_back("render-second"); }, 10);
  const int a = app.AddHook(
      FramePhase::Render, [&] { log.push_back("render-first"); }, -10);
  app.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"input-once", "render-first", "render-added", "render-second"}));
  log.clear();
  app.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"input-added", "render-first", "render-added", "render-second"}));
  app.Shutdown();
  (void)a;
  (void)b;
  (void)lateId;
}

// A hook that throws, a std::exception or anything else, is logged and the frame goes on.
TEST(FrameHooks, AThrowingHookIsLoggedAndTheFrameGoesOn) {
  auto& app = Application::Instance();
  std::vector<std::string> errors;
  Console::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  int after = 0;
  const int a = app.AddHook(FramePhase::PreUpdate, [] { throw std::runtime_error("broken hook"); });
  const int b = app.AddHook(FramePhase::PreUpdate, [] { throw 7; });
  const int c = app.AddHook(FramePhase::Render, [&] { ++after; });
  app.RunFrame();
  app.RunFrame();
  EXPECT_EQ(after, 2);
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].find("broken hook"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("unknown exception"), std::string::npos) << errors[1];
  Console::SetSink({});
  for (int id : {a, b, c}) app.RemoveHook(id);
  app.Shutdown();
}
