#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"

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
