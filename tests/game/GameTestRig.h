#pragma once
// The framework brought up as the game does it, on an empty world, with frames stepped
// through the test host (the engine's own frame), the console captured (info lines too: the store flow writes
// its debug log there) and the store replaced by the scripted double.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/ScriptedStoreSdk.h"
#include "engine/store/StoreSdk.h"
#include "framework/core/Orv.h"
#include "support/TestHost.h"

class GameTestRig : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    m_Store = std::make_shared<engine::store::ScriptedStoreSdk>();
    engine::store::StoreSdk::Install(m_Store);
    engine::Console::SetSink([this](engine::LogLevel level, const std::string& line) {
      m_Lines.push_back(line);
      if (level == engine::LogLevel::Error) m_Errors.push_back(line);
    });
  }
  void TearDown() override {
    ResetAll();
    engine::store::StoreSdk::Install(nullptr);
    engine::Console::SetSink({});
  }
  static void ResetAll() {
    testhost::Reset();
    Orv_Runtime::Orv::ResetForTesting();
  }
  std::shared_ptr<Orv_Runtime::Orv> BringUp(std::function<void()> logic = nullptr) {
    auto root = Orv_Runtime::Orv::Instance();
    root->Initialize(std::move(logic));
    Frame();
    return root;
  }
  void Frame(float dt = 1.f / 60) { testhost::Frame(dt); }
  bool Logged(const std::string& text) const {
    return std::any_of(m_Lines.begin(), m_Lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  std::shared_ptr<engine::store::ScriptedStoreSdk> m_Store;
  std::vector<std::string> m_Lines;
  std::vector<std::string> m_Errors;
};

// Counts the named events it hears.
class EventCounter {
 public:
  explicit EventCounter(const std::vector<std::string>& names) {
    static const char keys[32] = {};
    for (auto& n : names) {
      m_Actions.push_back(
          Orv_Runtime::Orv_EventAction(Orv_Runtime::Orv_EventId(n), this, &keys[m_Actions.size() % 32],
                                       [this, n](const Orv_Runtime::Orv_ObjectPtr&) { ++m_Counts[n]; }));
    }
    for (auto& a : m_Actions) Orv_Runtime::Orv::Event->Add(a);
  }
  ~EventCounter() {
    if (Orv_Runtime::Orv::Event)
      for (auto& a : m_Actions) Orv_Runtime::Orv::Event->Remove(a);
  }
  int operator[](const std::string& name) const {
    auto it = m_Counts.find(name);
    return it == m_Counts.end() ? 0 : it->second;
  }

 private:
  std::vector<Orv_Runtime::Orv_EventAction> m_Actions;
  std::map<std::string, int> m_Counts;
};
