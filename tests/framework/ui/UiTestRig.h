/*
 * Prepares the framework for a UI test and lets the test decide when and how object loads end.
 * UiRig::SetUp resets everything, captures the console and installs the modules, finishing with
 * InstallMore; the test then calls BringUp, which steps frames until initialisation is done.
 * FakeGobj builds objects from Templates and records what was requested, released and recycled.
 * Its pointer m_Gobj is null until the module factory has run, so templates are filled in after
 * BringUp.
 */
#pragma once
// The framework brought up with this layer's modules and scripted stand-ins for the
// resource modules of the layer above (object templates, sprites, materials, online
// images, textures), with frames stepped through the test host (the engine's own frame)
// and the console captured.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "framework/core/Orv.h"
#include "framework/ui/Orv_UiModules.h"
#include "support/TestHost.h"

namespace uitest {

// Object templates made by builder functions; instances are handed out at once or held
// until Deliver() (to test what happens while a template loads).
class FakeGobj : public Orv_Runtime::IOrv_Mod_Gobj {
 public:
  using Builder = std::function<engine::GameObjectPtr()>;
  // Looked up when a request completes, not when it is made, so a builder added during a held load
  // still counts.
  std::map<std::string, Builder> Templates;
  // Affects GetAssetInstance alone. Turning it off does not complete requests already queued; they
  // still need Deliver.
  bool Hold = false;
  // Counts GetAssetInstance calls, including those that end in null.
  int Requests = 0;
  // Addresses for comparison: the objects have been passed to Destroy, so they must not be
  // dereferenced.
  std::vector<engine::GameObject*> Released;
  std::vector<engine::GameObject*> Recycled;

  engine::Task Initialize() override { co_return; }
  void Running(float, float) override {}

  void GetObjAsset(const std::string& key, Orv_Runtime::Orv_GameObjectCallback cb) override {
    if (cb) cb(Make(key));
  }
  engine::GameObjectPtr GetAssetInstanceSync(const std::string& key) override { return Make(key); }
  engine::Async<engine::GameObjectPtr> GetAssetInstance(const std::string& key,
                                                        Orv_Runtime::Orv_GameObjectCallback cb) override {
    ++Requests;
    auto source = std::make_shared<engine::AsyncSource<engine::GameObjectPtr>>();
    // Key and callback are captured by value because a held request runs after the caller has
    // returned. The callback runs before SetResult, so awaiting code finds its effects in place.
    auto finish = [this, key, source, cb] {
      auto obj = Make(key);
      if (cb) cb(obj);
      source->SetResult(obj);
    };
    if (Hold)
      m_Pending.push_back(finish);
    else
      finish();
    return source->GetAsync();
  }
  // Completes the oldest held request.
  bool Deliver() {
    if (m_Pending.empty()) return false;
    // Taken off the queue before it runs, so a callback that makes a new held request simply adds
    // it at the back.
    auto f = std::move(m_Pending.front());
    m_Pending.pop_front();
    f();
    return true;
  }
  size_t PendingCount() const { return m_Pending.size(); }
  void RecycleSceneObject(const engine::GameObjectPtr& obj) override {
    if (!obj) return;
    Recycled.push_back(obj.get());
    obj->SetActive(false);
  }
  void ReleaseAssetInstance(const engine::GameObjectPtr& obj) override {
    if (!obj) return;
    Released.push_back(obj.get());
    engine::GameObject::Destroy(obj.get());
  }
  void ReleaseAsset(const std::string&) override {}
  void ClearAllCache(const std::map<std::string, bool>&) override {}
  bool HasCache(const std::string& key) override { return Templates.count(key) > 0; }

 private:
  engine::GameObjectPtr Make(const std::string& key) {
    auto it = Templates.find(key);
    // An unknown key gives null, which is how tests act out a failed load.
    if (it == Templates.end()) return nullptr;
    auto obj = it->second();
    return obj;
  }
  std::deque<std::function<void()>> m_Pending;
};

class UiRig : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    // Set before the modules are installed, so errors logged during installation are captured too.
    engine::Console::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) m_Errors.push_back(line);
      if (level == engine::LogLevel::Warning) m_Warnings.push_back(line);
    });
    Orv_Runtime::Orv_InstallUiModules();
    Orv_Runtime::Orv::InstallModule(Orv_Runtime::Orv_ModSlot::Gobj, [this] {
      auto g = std::make_unique<FakeGobj>();
      m_Gobj = g.get();
      return g;
    });
    // Runs before BringUp, so a subclass's modules are in place when the framework starts.
    InstallMore();
  }
  void TearDown() override {
    ResetAll();
    // Removed after the reset, so errors logged during it still reach m_Errors, and before the
    // fixture that the sink points to is gone.
    engine::Console::SetSink({});
  }
  // Subclasses install further stand-ins here.
  virtual void InstallMore() {}
  static void ResetAll() {
    testhost::Reset();
    Orv_Runtime::Orv::ResetForTesting();
  }
  std::shared_ptr<Orv_Runtime::Orv> BringUp() {
    auto root = Orv_Runtime::Orv::Instance();
    root->Initialize(nullptr);
    // Start-up takes frames because modules initialise as tasks. Ten is the limit, so a start that
    // hangs fails the test instead of looping forever.
    for (int i = 0; i < 10 && !root->IsInitialization(); ++i) Frame(1.f / 60);
    EXPECT_TRUE(root->IsInitialization());
    return root;
  }
  void Frame(float dt = 1.f / 60, float timeScale = 1) {
    // Set on each call, so a scale of 0 from one frame does not carry over to the next.
    engine::Time::SetTimeScale(timeScale);
    testhost::Frame(dt);
  }
  // Matches part of a line and removes nothing. An earlier error keeps matching until m_Errors is
  // cleared.
  bool LoggedError(const std::string& part) const {
    for (auto& e : m_Errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
  FakeGobj* m_Gobj = nullptr;
  std::vector<std::string> m_Errors;
  std::vector<std::string> m_Warnings;
};

}  // namespace uitest
