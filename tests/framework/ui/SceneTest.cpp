/*
 * Exercises scene switches together with the loading screen. A switch normally covers the screen
 * first, then builds the scene, preloads it, calls its hooks and finally opens the screen again.
 * Small scene classes write their hooks to a log that also receives panel state events, so one
 * list shows what has happened. Time moves in fixed frames of 1/60 s, which makes transition
 * lengths countable. The fixture also covers the boot canvas, the top mask and looking up a
 * scene's roots.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/Orv_FrameLoadingPanel.h"
#include "framework/ui/Orv_Mod_Scene.h"
#include "framework/ui/Orv_Mod_UI.h"
#include "framework/ui/Orv_UIEmptyComponent.h"
#include "tests/framework/ui/FakeResources.h"
#include "tests/framework/ui/UiTestRig.h"

using namespace Orv_Runtime;

namespace {

// The module builds scenes itself, so a test cannot hand them a log. They reach the fixture's log
// through this pointer, which is null outside a test and makes Note do nothing.
std::vector<std::string>* g_Log = nullptr;
void Note(const std::string& s) {
  if (g_Log) g_Log->push_back(s);
}

class SceneA : public Orv_BaseScene {
 public:
  // Counts how often the module builds the scene, which shows both a start made too early and a
  // repeated load.
  SceneA() { ++Made; }
  engine::Task PreEnterScene() override {
    Note("pre-enter A");
    co_return;
  }
  void EnterScene() override { Note("enter A"); }
  static inline int Made = 0;
};

// Preloads over several frames, reporting its progress, until released.
class SlowScene : public Orv_BaseScene {
 public:
  engine::Task Preload() override {
    while (!Release) {
      // Grows by 0.01 each frame and stops at 1 after about 100 frames, so the progress bar keeps
      // moving during the short waits in the tests.
      Progress = std::min(1.f, Progress + 0.01f);
      co_await engine::NextFrame{};
    }
  }
  float GetPreLoadProgress() override { return Progress; }
  void EnterScene() override { Note("enter Slow"); }
  // Static because the tests never get hold of the instance that the module builds. The value
  // outlives a test, so set-up clears it.
  static inline bool Release = false;
  float Progress = 0;
};

class SceneB : public Orv_BaseScene {
 public:
  void EnterScene() override { Note("enter B"); }
};

// Notes how far the loading screen covers the screen when the scene is built.
class CoverCheckScene : public Orv_BaseScene {
 public:
  CoverCheckScene() {
    // Runs in the constructor, the earliest moment of the new scene. A value of -1 means that no
    // loading panel existed at that point.
    auto panel = Orv::UI->GetPanel<Orv_FrameLoadingPanel>();
    BuiltAtBlend = panel ? panel->Blend() : -1.f;
  }
  void EnterScene() override { Note("enter CoverCheck"); }
  static inline float BuiltAtBlend = -1.f;
};

class BrokenScene : public Orv_BaseScene {
 public:
  // Fails while being built, before any hook could run.
  BrokenScene() { throw std::runtime_error("scene cannot be built"); }
};

class SceneTest : public uitest::UiRig {
 protected:
  void InstallMore() override {
    Orv::InstallModule(Orv_ModSlot::LocalTex, [this] {
      auto m = std::make_unique<uitest::FakeLocalTex>();
      // The module owns the fake; the fixture keeps a plain pointer to read its ledger and must
      // not use it after the modules are shut down.
      m_Tex = m.get();
      return m;
    });
  }
  void SetUp() override {
    uitest::UiRig::SetUp();
    g_Log = &m_Log;
    // These statics keep their values from one test to the next, so they are reset before the
    // modules start.
    SceneA::Made = 0;
    SlowScene::Release = false;
    BringUp();
    // Child names and nesting must match what the panel looks up; the tip text and progress bar
    // read in the tests come from Loading/Text and Loading/Bar.
    m_Gobj->Templates["Panels/Common/Prefabs/FrameLoadingPanel.prefab"] = [] {
      auto root = engine::GameObject::Create("FrameLoadingPanel");
      engine::GameObject::Create("Image", root->transform())->AddComponent<engine::Image>();
      auto loading = engine::GameObject::Create("Loading", root->transform());
      engine::GameObject::Create("Text", loading->transform())->AddComponent<engine::Text>();
      engine::GameObject::Create("Bar", loading->transform())->AddComponent<engine::Image>();
      return root;
    };
    m_Gobj->Templates["Panels/Common/Prefabs/TopMaskPanel.prefab"] = [] {
      auto root = engine::GameObject::Create("TopMaskPanel");
      root->AddComponent<Orv_UIEmptyImage>();
      return root;
    };
    // Adds one log line per state change, such as the state OnHide followed by the panel's class
    // name, in the same list as the scene hooks.
    m_Listener = Orv_EventAction(Orv_EventId::Of<Orv_PanelStateEvent>(), this, &m_Listener,
                                 [this](const Orv_ObjectPtr& d) {
                                   auto ev = std::dynamic_pointer_cast<Orv_PanelStateEvent>(d);
                                   m_Log.push_back(std::string("panel ") + ToString(ev->TargetState) + " " +
                                                   Orv_TypeName::ShortOf(*ev->TargetPanel));
                                 });
    Orv::Event->Add(m_Listener);
    m_TipListener = Orv_EventAction(
        Orv_EventId::Of<Orv_FrameLoadingTipEvent>(), this, &m_TipListener, [this](const Orv_ObjectPtr& d) {
          // Tips are kept in order of arrival, so the last entry is the one shown most recently.
          m_Tips.push_back(std::dynamic_pointer_cast<Orv_FrameLoadingTipEvent>(d)->TipString);
        });
    Orv::Event->Add(m_TipListener);
  }
  void TearDown() override {
    // Detached first, so scenes that are torn down with the modules no longer write to the log.
    g_Log = nullptr;
    uitest::UiRig::TearDown();
  }
  Orv_Mod_Scene& Scene() { return *static_cast<Orv_Mod_Scene*>(Orv::Scene); }
  std::shared_ptr<Orv_FrameLoadingPanel> Loading() { return Orv::UI->GetPanel<Orv_FrameLoadingPanel>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(1.f / 60);
  }
  bool Logged(const std::string& s) const { return std::find(m_Log.begin(), m_Log.end(), s) != m_Log.end(); }

  uitest::FakeLocalTex* m_Tex = nullptr;
  std::vector<std::string> m_Log;
  std::vector<std::string> m_Tips;
  Orv_EventAction m_Listener, m_TipListener;
};

TEST_F(SceneTest, ASceneWithoutFileGoesFromTheCoveredScreenToItsHooksAndTheQuitTransition) {
  // The hierarchy must exist before the switch, because the loading screen hides this canvas while
  // it covers the display.
  auto boot = engine::GameObject::Create("Main");
  auto bootCanvas = engine::GameObject::Create("Canvas", boot->transform());

  Orv::Scene->LoadScene<SceneA>();
  auto panel = Loading();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->IsEnter);
  EXPECT_EQ(SceneA::Made, 0);  // nothing happens until the screen is covered
  Frames(10);
  EXPECT_GT(panel->Blend(), 0.f);
  EXPECT_LT(panel->Blend(), 1.1f);
  // Starts at the ten frames already run. The limit of 60 ends the loop even if the panel never
  // reports a covered screen.
  int frames = 10;
  while (!panel->IsEnter && frames < 60) {
    Frame(1.f / 60);
    ++frames;
  }
  // 0.3 s at 60 frames a second is 18 frames; the range from 17 to 21 leaves room for the frames
  // around the start and end.
  EXPECT_NEAR(frames, 19, 2);  // 0.3 s
  EXPECT_FLOAT_EQ(panel->Blend(), 1.1f);
  EXPECT_EQ(SceneA::Made, 0);
  EXPECT_FALSE(bootCanvas->activeSelf());  // the loading screen hid the boot canvas
  // The screen was covered with no scene built yet. These frames take the switch through building
  // and entering.
  Frames(2);
  EXPECT_EQ(SceneA::Made, 1);
  EXPECT_TRUE(Logged("enter A"));
  EXPECT_EQ(m_Tips.back(), Orv_Mod_Scene::TipLoadingResource);
  EXPECT_EQ(Orv::Scene->GetCurSceneName(), "SceneA");
  // The status is empty again although the quit transition is still to run, so it describes
  // loading and not the visible panel.
  EXPECT_EQ(Scene().LoadingStatus(), Orv_LoadingStatus::Empty);

  // The quit transition, then the panel closes itself and gives the ramps back.
  Frames(40);
  EXPECT_FLOAT_EQ(panel->Blend(), 0.f);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(panel->IsEnter);
  EXPECT_TRUE(Logged("panel OnHide Orv_FrameLoadingPanel"));
  // Both ramps must be released as often as they were loaded. A balance above zero would mean that
  // the closed panel still holds a texture.
  EXPECT_EQ(m_Tex->Ledger.Held(Orv_FrameLoadingPanel::EnterRampKey), 0);
  EXPECT_EQ(m_Tex->Ledger.Held(Orv_FrameLoadingPanel::QuitRampKey), 0);
  EXPECT_EQ(m_Tex->Ledger.Loads[Orv_FrameLoadingPanel::QuitRampKey], 1);

  // The scene last requested is ignored, also after it has loaded.
  Orv::Scene->LoadScene<SceneA>();
  Frames(30);
  EXPECT_EQ(SceneA::Made, 1);
}

// A switch asked for while the last one's quit transition runs waits for a covered screen,
// and the transition turns back from where it stands.
TEST_F(SceneTest, ASwitchDuringTheQuitTransitionWaitsForACoveredScreen) {
  Orv::Scene->LoadScene<SceneA>();
  auto panel = Loading();
  // The counter is shared by both loops, so it limits the whole wait; the assertions after each
  // loop tell a timeout from success.
  int frames = 0;
  while (!Logged("enter A") && frames++ < 60) Frame(1.f / 60);
  ASSERT_TRUE(Logged("enter A"));
  while (panel->Blend() > 0.5f && frames++ < 120) Frame(1.f / 60);  // the quit runs
  // The quit transition is now half open or further, but not finished. This is the point from
  // which the cover has to turn back.
  const float turnedAt = panel->Blend();
  ASSERT_GT(turnedAt, 0.f);
  EXPECT_FALSE(panel->IsEnter) << "an opening screen does not count as covered";

  // Cleared because the value is static; -1 cannot be mistaken for a result of this switch.
  CoverCheckScene::BuiltAtBlend = -1.f;
  Orv::Scene->LoadScene<CoverCheckScene>();
  float lowest = turnedAt;
  for (int i = 0; i < 60 && !Logged("enter CoverCheck"); ++i) {
    Frame(1.f / 60);
    // Tracks the smallest cover seen. A transition that restarted from zero would pull it far
    // below the turning point, while the tolerance of 0.05 accepts only a small further step.
    lowest = std::min(lowest, panel->Blend());
  }
  ASSERT_TRUE(Logged("enter CoverCheck"));
  EXPECT_FLOAT_EQ(CoverCheckScene::BuiltAtBlend, Orv_FrameLoadingPanel::BlendCovered);
  EXPECT_GE(lowest, turnedAt - 0.05f) << "no jump back to an open screen";
  Frames(40);
  EXPECT_FLOAT_EQ(panel->Blend(), 0.f);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(SceneTest, ProgressFollowsThePreloadAndTipsArriveWhileCovered) {
  Orv::Scene->LoadScene<SlowScene>();
  // About 19 frames cover the screen, and the rest are spent in the preload, which cannot end
  // before it is released.
  Frames(30);
  auto panel = Loading();
  ASSERT_TRUE(panel->IsEnter);
  EXPECT_EQ(Scene().LoadingStatus(), Orv_LoadingStatus::LoadingResource);
  EXPECT_EQ(panel->TipText()->text(), Orv_Mod_Scene::TipLoadingResource);
  // Compared with itself two frames later, so the test does not depend on how preload progress is
  // scaled into the bar.
  const float before = panel->ProgressImage()->fillAmount();
  Frames(2);
  EXPECT_GT(panel->ProgressImage()->fillAmount(), before);
  SlowScene::Release = true;
  Frames(3);
  EXPECT_TRUE(Logged("enter Slow"));
  EXPECT_EQ(Scene().LoadingStatus(), Orv_LoadingStatus::Empty);
}

TEST_F(SceneTest, OnlyTheNewestSwitchClosesTheLoadingScreen) {
  Orv::Scene->LoadScene<SlowScene>();
  Frames(30);  // covered, Slow preloading
  // With true the switch does not wait for a covered screen, so B enters within one frame while
  // the older scene is still preloading.
  Orv::Scene->LoadScene<SceneB>(true);
  Frames(1);
  EXPECT_TRUE(Logged("enter B"));
  Frames(40);
  EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "panel OnHide Orv_FrameLoadingPanel"), 1);
  // The older switch ends later and must not run the quit transition again.
  SlowScene::Release = true;
  Frames(40);
  // The older switch still runs its hook to the end; only the closing of the screen is left to the
  // newer one.
  EXPECT_TRUE(Logged("enter Slow"));
  EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "panel OnHide Orv_FrameLoadingPanel"), 1);
  // A second quit transition would have loaded its ramp again, so this count reveals one even if
  // the panel never hid a second time.
  EXPECT_EQ(m_Tex->Ledger.Loads[Orv_FrameLoadingPanel::QuitRampKey], 1);
}

TEST_F(SceneTest, IgnoringTheLoadingScreenStillClosesARegisteredOne) {
  // No loading panel has been created so far, and skipping it must not create one.
  Orv::Scene->LoadScene<SceneB>(true);
  Frames(2);
  EXPECT_EQ(Loading(), nullptr);  // none opened
  EXPECT_TRUE(Logged("enter B"));

  Orv::Scene->LoadScene<SceneA>();
  // Long enough for the whole transition to cover and open again, after which the panel exists but
  // is hidden.
  Frames(80);
  // Emptied so that the hide event found at the end can only come from the switch that follows.
  m_Log.clear();
  Orv::Scene->LoadScene<SceneB>(true);
  Frames(2);
  EXPECT_TRUE(Logged("enter B"));
  Frames(40);
  // The hidden panel from the earlier switch ran its quit transition and closed again.
  EXPECT_TRUE(Logged("panel OnHide Orv_FrameLoadingPanel"));
}

TEST_F(SceneTest, AFailingSceneClassIsLoggedAndTheScreenStaysCovered) {
  Orv::Scene->LoadScene<BrokenScene>();
  Frames(40);
  EXPECT_TRUE(LoggedError("scene cannot be built"));
  // The exception stops the switch before the quit transition, so the panel stays fully closed
  // over the screen and no scene name is set.
  EXPECT_TRUE(Loading()->IsEnter);
  EXPECT_TRUE(Loading()->gameObject()->activeSelf());
  EXPECT_EQ(Orv::Scene->GetCurSceneName(), "");
}

TEST_F(SceneTest, BootCanvasIsHiddenOnce) {
  auto boot = engine::GameObject::Create("Main");
  auto canvas = engine::GameObject::Create("Canvas", boot->transform());
  Orv::Scene->HideBootMainCanvas();
  EXPECT_FALSE(canvas->activeSelf());
  // Shown again by hand to prove that the second call leaves the canvas alone; it acts only the
  // first time.
  canvas->SetActive(true);
  Orv::Scene->HideBootMainCanvas();
  EXPECT_TRUE(canvas->activeSelf());
  // The module remembers the canvas after hiding it, so it can still be reached through the
  // accessor.
  EXPECT_EQ(Scene().BootMainCanvas(), canvas.get());
}

TEST_F(SceneTest, TopMaskClosesWhenItsConditionHolds) {
  bool ready = false;
  // The condition refers to the local variable, which therefore has to outlive the mask's use of
  // it. It is asked again on each tick until it holds.
  Orv_TopMaskPanel::ShowTopMask([&] { return ready; });
  auto mask = Orv::UI->GetPanel<Orv_TopMaskPanel>();
  ASSERT_TRUE(mask);
  // The mask sits on the top layer, above the panels whose input it has to catch.
  EXPECT_EQ(mask->Root()->parent(), Orv::UI->GetLayerTransform(Orv_UILayerNames::Top));
  Frames(5);
  EXPECT_TRUE(mask->gameObject()->activeSelf());
  ready = true;
  Frames(1);
  EXPECT_FALSE(mask->gameObject()->activeSelf());

  // A condition already true closes on the next tick; a throwing one is logged and stays.
  Orv_TopMaskPanel::ShowTopMask([] { return true; });
  Frames(1);
  EXPECT_FALSE(mask->gameObject()->activeSelf());
  Orv_TopMaskPanel::ShowTopMask([]() -> bool { throw std::runtime_error("condition broke"); });
  Frames(2);
  // An exception from the condition counts as not yet true: it is logged and the mask stays up
  // until another condition replaces it.
  EXPECT_TRUE(LoggedError("condition broke"));
  EXPECT_TRUE(mask->gameObject()->activeSelf());
  // Opening again replaces the condition.
  Orv_TopMaskPanel::ShowTopMask([] { return true; });
  Frames(1);
  EXPECT_FALSE(mask->gameObject()->activeSelf());
}

TEST_F(SceneTest, SceneRootsByNameAndEntitiesOnThem) {
  auto instance = std::make_shared<engine::SceneInstance>();
  auto hud = engine::GameObject::Create("Hud");
  auto world = engine::GameObject::Create("World");
  instance->Name = "Scenes/Test.scene";
  instance->Roots = {hud, world};
  // Used directly, without the scene module, so the instance has to be attached by hand before any
  // root can be found.
  SceneB scene;
  scene.SetSceneInstance(instance);
  EXPECT_EQ(scene.Scene(), "Scenes/Test.scene");
  EXPECT_EQ(scene.GetRootTransform("World"), world->transform());
  // An unknown name gives null and an error in the log. Creating an entity on such a name fails in
  // the same way instead of making an empty one.
  EXPECT_EQ(scene.GetRootTransform("Nope"), nullptr);
  EXPECT_TRUE(LoggedError("can not find root Nope"));
  auto entity = scene.CreateEntity("Hud");
  ASSERT_TRUE(entity);
  EXPECT_EQ(entity->Root(), hud->transform());
  // The entity comes back already enabled, so callers do not have to switch it on.
  EXPECT_TRUE(entity->enabled());
  EXPECT_EQ(scene.CreateEntity("Nope"), nullptr);
  // After disposal the scene no longer finds its roots, although the test itself still holds the
  // objects.
  scene.Dispose();
  EXPECT_EQ(scene.GetRootTransform("Hud"), nullptr);
}

}  // namespace
