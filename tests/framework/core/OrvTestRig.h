#pragma once
// A framework brought up the way the game does it (root component, Initialize, start-up
// task) on an empty world, with frames stepped through the test host (the engine's own
// frame) and the console captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/core/Orv.h"
#include "support/TestHost.h"

class OrvTestRig : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    engine::Console::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) m_Errors.push_back(line);
      if (level == engine::LogLevel::Warning) m_Warnings.push_back(line);
    });
  }
  void TearDown() override {
    ResetAll();
    engine::Console::SetSink({});
  }
  static void ResetAll() {
    testhost::Reset();
    Orv_Runtime::Orv::ResetForTesting();
  }
  // Creates the root and runs the start-up task (each module finishing in its first step).
  std::shared_ptr<Orv_Runtime::Orv> BringUp(std::function<void()> logic = nullptr) {
    auto root = Orv_Runtime::Orv::Instance();
    root->Initialize(std::move(logic));
    return root;
  }
  // One host frame at the given time scale (the root ticks in its component update).
  void Frame(float dt, float timeScale = 1) {
    engine::Time::SetTimeScale(timeScale);
    testhost::Frame(dt);
  }
  std::vector<std::string> m_Errors;
  std::vector<std::string> m_Warnings;
};
