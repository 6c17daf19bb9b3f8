/*
 * Opens, reopens, closes and destroys small panel classes through the UI module and checks the
 * order of what follows. PL_HomeA's hooks write to a list through g_Calls, and the fixture's
 * listener for panel state events appends to that same list, so one comparison covers hooks and
 * events together. TakeCalls empties the list, which means a comparison sees what happened since
 * the previous take. Loads finish inside OpenPanel unless a test sets Hold, after which Deliver
 * completes them one at a time.
 */
#include <gtest/gtest.h>

#include "framework/core/Orv_Timer.h"
#include "framework/ui/Orv_Mod_UI.h"
#include "framework/ui/Orv_UILayer.h"
#include "framework/ui/Orv_UIPanel.h"
#include "tests/framework/ui/UiTestRig.h"

using namespace Orv_Runtime;
using uitest::UiRig;

namespace {

// Points at the running fixture's m_Calls from SetUp to TearDown and is null otherwise. Panels are
// opened by type alone, so a test has no chance to hand them a reference to the fixture.
std::vector<std::string>* g_Calls = nullptr;
// Drops the entry while no fixture is listening, so a hook that runs during teardown does no harm.
void Note(const std::string& s) {
  if (g_Calls) g_Calls->push_back(s);
}

// Records its hooks, unlike the other panels here. When HomeA and HomeB are closed together, the
// list therefore holds one "disabled" but two events.
class PL_HomeA : public Orv_UIPanel {
 public:
  PL_HomeA() {
    _m_TemplatePath = "Test/HomeA.prefab";
    _m_LayerName = Orv_UILayerNames::Backgroud;
    _m_WindowGroupName = Orv_UIPanelGroupName::Home;
  }
  void OnCreated() override {
    Orv_UIPanel::OnCreated();
    // The active flag is part of the entry because the root must still be inactive at this point.
    // Tests expect "created active=0".
    Note(std::string("created active=") + (gameObject()->activeSelf() ? "1" : "0"));
    // Thrown after the note, so a failed creation leaves exactly one entry, "created active=0",
    // and whatever would follow it is visibly absent.
    if (ThrowOnCreate) throw std::runtime_error("boom in OnCreated");
  }
  void OnEnabled() override {
    Orv_UIPanel::OnEnabled();
    Note("enabled");
  }
  void OnDisabled() override {
    Orv_UIPanel::OnDisabled();
    Note("disabled");
  }
  // Per-instance state: a test sets it to 7 and later expects 0, which shows that a destroyed
  // panel is not reused.
  int Counter = 0;
  // Static because OnCreated may run inside OpenPanel, before a test can reach the instance. It
  // outlives a test, so SetUp has to clear it.
  static inline bool ThrowOnCreate = false;
};

// Shares layer and group with PL_HomeA but overrides no hook, so it appears in the list through
// its events alone.
class PL_HomeB : public Orv_UIPanel {
 public:
  PL_HomeB() {
    _m_TemplatePath = "Test/HomeB.prefab";
    _m_LayerName = Orv_UILayerNames::Backgroud;
    _m_WindowGroupName = Orv_UIPanelGroupName::Home;
  }
};

// Names no group of its own, so the group it ends up with comes from the open call.
class PL_Tip : public Orv_UIPanel {
 public:
  PL_Tip() {
    _m_TemplatePath = "Test/Tip.prefab";
    _m_LayerName = Orv_UILayerNames::Tip;
  }
};

// Leaves the template path unset to reach the failure that comes before any load is requested.
class PL_NoTemplate : public Orv_UIPanel {
 public:
  PL_NoTemplate() { _m_LayerName = Orv_UILayerNames::Tip; }
};

// Has a template that exists but a layer for which no canvas is built, so the open fails at the
// layer lookup and requests nothing.
class PL_OnFight : public Orv_UIPanel {
 public:
  PL_OnFight() {
    _m_TemplatePath = "Test/Tip.prefab";
    _m_LayerName = Orv_UILayerNames::Fight;
  }
};

// Uses a key that SetUp does not register, so the load yields null until a test adds a builder for
// it.
class PL_Missing : public Orv_UIPanel {
 public:
  PL_Missing() {
    _m_TemplatePath = "Test/NotThere.prefab";
    _m_LayerName = Orv_UILayerNames::Tip;
  }
};

class PL_Ani : public Orv_UIAniPanel {
 public:
  PL_Ani() {
    _m_TemplatePath = "Test/Ani.prefab";
    _m_LayerName = Orv_UILayerNames::NormalOne;
  }
  void OnCreated() override {
    Orv_UIAniPanel::OnCreated();
    // "Node" must match the child built by the Test/Ani.prefab template in SetUp. The animation
    // test reads the scale of that same child.
    _m_AniNode = GetViewComponent<Orv_UIViewComponent>("Node");
  }
};

// The shared set-up: framework running, templates registered and both sources of entries writing
// to m_Calls.
class UIPanelTest : public UiRig {
 protected:
  void SetUp() override {
    UiRig::SetUp();
    g_Calls = &m_Calls;
    PL_HomeA::ThrowOnCreate = false;
    // Has to come before the template lines, because m_Gobj is null until the module factory given
    // to the framework has run.
    BringUp();
    for (auto key : {"Test/HomeA.prefab", "Test/HomeB.prefab", "Test/Tip.prefab"})
      m_Gobj->Templates[key] = [] { return engine::GameObject::Create("panel"); };
    m_Gobj->Templates["Test/Ani.prefab"] = [] {
      auto obj = engine::GameObject::Create("ani");
      engine::GameObject::Create("Node", obj->transform());
      return obj;
    };
    // The event id and the cast inside the handler must name the same type. Entries read like
    // "event OnShow PL_HomeA", using the short class name.
    m_Listener = Orv_EventAction(Orv_EventId::Of<Orv_PanelStateEvent>(), this, &m_Listener,
                                 [this](const Orv_ObjectPtr& d) {
                                   auto ev = std::dynamic_pointer_cast<Orv_PanelStateEvent>(d);
                                   m_Calls.push_back(std::string("event ") + ToString(ev->TargetState) + " " +
                                                     Orv_TypeName::ShortOf(*ev->TargetPanel));
                                 });
    Orv::Event->Add(m_Listener);
  }
  void TearDown() override {
    // Cleared before the base teardown resets the framework, so panel hooks that run during the
    // reset record nothing.
    g_Calls = nullptr;
    UiRig::TearDown();
  }
  // The cast is unchecked, so it relies on the UI slot holding an Orv_Mod_UI.
  Orv_Mod_UI& UI() { return *static_cast<Orv_Mod_UI*>(Orv::UI); }
  // Returns the entries and leaves the list empty. Tests also call it as a bare statement to
  // discard the entries of their preparation steps.
  std::vector<std::string> TakeCalls() { return std::exchange(m_Calls, {}); }

  std::vector<std::string> m_Calls;
  Orv_EventAction m_Listener;
};

using Calls = std::vector<std::string>;

TEST_F(UIPanelTest, BuildsCameraAndThirteenLayerCanvases) {
  engine::GameObject* root = UI().UIRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "UILayers");
  EXPECT_TRUE(root->IsDontDestroyOnLoad());
  // 14 children are the 13 layer canvases plus the camera object.
  ASSERT_EQ(root->transform()->childCount(), 14);
  auto camera = root->transform()->Find("UICamera")->gameObject()->GetComponent<engine::Camera>();
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->depth, 20.f);
  // The far plane at 15000 lies beyond the background canvas at 12000, so that canvas stays inside
  // the camera's range.
  EXPECT_EQ(camera->farClipPlane, 15000.f);
  EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::Depth);
  EXPECT_TRUE(camera->orthographic);

  Orv_UILayer* back = UI().GetLayer(Orv_UILayerNames::Backgroud);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->gameObject()->name(), "Backgroud");
  EXPECT_EQ(back->GetSortingOrder(), 2000);
  EXPECT_EQ(back->GetCanvas()->sortingOrder(), 2000);
  // For both layers checked here, order and distance add up to 14000: 2000 + 12000 for Backgroud
  // and 13000 + 1000 for Top. The layer drawn later is also nearer to the camera.
  EXPECT_EQ(back->GetCanvas()->planeDistance, 12000.f);
  EXPECT_EQ(back->GetCanvas()->renderMode, engine::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(back->GetCamera(), camera.get());
  EXPECT_EQ(UI().GetSortingOrder(Orv_UILayerNames::Top), 13000);
  EXPECT_EQ(UI().GetLayer(Orv_UILayerNames::Top)->GetCanvas()->planeDistance, 1000.f);
  // Fight and undefined values are not built.
  EXPECT_EQ(UI().GetLayer(Orv_UILayerNames::Fight), nullptr);
  // A layer that was not built answers null, and an undefined one answers 0 below, so callers can
  // ask without checking first.
  EXPECT_EQ(UI().GetCamera(Orv_UILayerNames::Fight), nullptr);
  EXPECT_EQ(UI().GetSortingOrder(static_cast<Orv_UILayerNames>(0)), 0);
  EXPECT_EQ(UI().GetKeep2DShowAt3DCameraScale(Orv_UILayerNames::NormalOne, 40.f), 1.f);
}

TEST_F(UIPanelTest, ScalerMatchesWidthOnScreensRelativelyNarrowerThanTheDesign) {
  // 0 matches the width and 1 the height. The design is 768 / 1366 = 0.5622 wide per unit of
  // height, and 720 / 1600 = 0.45 is narrower, so the width decides.
  EXPECT_EQ(Orv_UILayer::MatchFactorFor(720, 1600), 0.f);
  // 1080 / 1920 = 0.5625 is just above 0.5622, so this common shape already falls on the height
  // side.
  EXPECT_EQ(Orv_UILayer::MatchFactorFor(1080, 1920), 1.f);
  EXPECT_EQ(Orv_UILayer::MatchFactorFor(1080, 2160), 0.f);
  // Exactly the design's shape counts as height, so the comparison with the design ratio must be
  // strict.
  EXPECT_EQ(Orv_UILayer::MatchFactorFor(768, 1366), 1.f);
  // Between 1:2 and the design's shape the width is what must fit.
  EXPECT_EQ(Orv_UILayer::MatchFactorFor(1080, 2000), 0.f);
  auto scaler = UI().GetLayer(Orv_UILayerNames::Scene)->scaler;
  EXPECT_EQ(scaler->referenceResolution.x, 768.f);
  EXPECT_EQ(scaler->referenceResolution.y, 1366.f);
  EXPECT_EQ(scaler->uiScaleMode, engine::ScaleMode::ScaleWithScreenSize);
}

TEST_F(UIPanelTest, EventsForFirstOpenReopenCloseAndDestroy) {
  UI().OpenPanel<PL_HomeA>();
  // On a first open a hook runs before its event, and creation is complete, event included, before
  // the panel is enabled.
  EXPECT_EQ(TakeCalls(),
            (Calls{"created active=0", "event OnCreate PL_HomeA", "enabled", "event OnShow PL_HomeA"}));
  auto panel = UI().GetPanel<PL_HomeA>();
  ASSERT_TRUE(panel);
  // Kept as a raw pointer to compare with Released later. After DestroyPanel it is compared by
  // address and not dereferenced.
  engine::GameObject* obj = panel->gameObject();
  EXPECT_EQ(obj->name(), Orv_TypeName::Full<PL_HomeA>());
  EXPECT_EQ(obj->transform()->parent(), UI().GetLayerTransform(Orv_UILayerNames::Backgroud));
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_EQ(UI().GetPanelByName("PL_HomeA"), panel);
  EXPECT_EQ(panel->CurSortOrder(), 2000);

  // Reopening a visible panel shows it again and sends another OnShow.
  UI().OpenPanel<PL_HomeA>();
  EXPECT_EQ(TakeCalls(), (Calls{"enabled", "event OnShow PL_HomeA"}));
  UI().ClosePanel<PL_HomeA>();
  EXPECT_EQ(TakeCalls(), (Calls{"disabled", "event OnHide PL_HomeA"}));
  EXPECT_FALSE(obj->activeSelf());
  // Closing again still sends OnHide.
  panel->CloseSelf();
  EXPECT_EQ(TakeCalls(), (Calls{"disabled", "event OnHide PL_HomeA"}));

  panel->Counter = 7;
  UI().DestroyPanel<PL_HomeA>();
  // The panel was already hidden, yet destroying it runs OnDisabled once more. OnDestroy is sent
  // without another OnHide.
  EXPECT_EQ(TakeCalls(), (Calls{"disabled", "event OnDestroy PL_HomeA"}));
  EXPECT_EQ(UI().GetPanel<PL_HomeA>(), nullptr);
  EXPECT_EQ(UI().GetPanelByName("PL_HomeA"), nullptr);
  ASSERT_EQ(m_Gobj->Released.size(), 1u);
  EXPECT_EQ(m_Gobj->Released[0], obj);

  // A new instance and a new template instantiation; state of the old one is gone.
  UI().OpenPanel<PL_HomeA>();
  auto again = UI().GetPanel<PL_HomeA>();
  ASSERT_TRUE(again);
  EXPECT_NE(again, panel);
  EXPECT_EQ(again->Counter, 0);
  // Two requests over the whole test: the first open and the one after the destroy. Reopening the
  // visible panel reused its root and loaded nothing.
  EXPECT_EQ(m_Gobj->Requests, 2);
  // The hash is equal for both instances, so it cannot be used to tell an old panel from its
  // replacement.
  EXPECT_EQ(again->hashcode(), panel->hashcode());
}

TEST_F(UIPanelTest, ASecondOpenWhileTheTemplateLoadsIsDropped) {
  // From here a request waits in the fake's queue, which opens the window between asking for a
  // template and receiving it.
  m_Gobj->Hold = true;
  UI().OpenPanel<PL_HomeA>(Orv_Args{std::string("first")});
  UI().OpenPanel<PL_HomeA>(Orv_Args{std::string("second")});
  EXPECT_EQ(m_Gobj->Requests, 1);
  EXPECT_TRUE(UI().IsLoading(Orv_Type::Of<PL_HomeA>()));
  // Hooks and events wait for the template, so neither open has left an entry yet.
  EXPECT_TRUE(TakeCalls().empty());
  // Closing before arrival hides the (rootless) panel and still reports it.
  ASSERT_TRUE(m_Gobj->Deliver());
  EXPECT_EQ(TakeCalls(),
            (Calls{"created active=0", "event OnCreate PL_HomeA", "enabled", "event OnShow PL_HomeA"}));
  auto panel = UI().GetPanel<PL_HomeA>();
  ASSERT_EQ(panel->Args().size(), 1u);
  // The second open is dropped together with its arguments; it does not overwrite those of the
  // pending one.
  EXPECT_EQ(std::any_cast<std::string>(panel->Args()[0]), "first");
  EXPECT_FALSE(UI().IsLoading(Orv_Type::Of<PL_HomeA>()));
}

TEST_F(UIPanelTest, APanelDestroyedWhileItsTemplateLoadsReleasesTheLateInstance) {
  m_Gobj->Hold = true;
  UI().OpenPanel<PL_HomeA>();
  UI().DestroyPanel<PL_HomeA>();
  // Without a root the panel was never created, but the destroy still runs OnDisabled and sends
  // OnDestroy.
  EXPECT_EQ(TakeCalls(), (Calls{"disabled", "event OnDestroy PL_HomeA"}));
  ASSERT_TRUE(m_Gobj->Deliver());
  // The late instance goes straight back to the object module: no hook runs and no event is sent
  // for a panel that is gone.
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(m_Gobj->Released.size(), 1u);
  EXPECT_EQ(UI().GetPanel<PL_HomeA>(), nullptr);
  // The class can be opened again afterwards.
  m_Gobj->Hold = false;
  UI().OpenPanel<PL_HomeA>();
  EXPECT_TRUE(UI().GetPanel<PL_HomeA>());
  EXPECT_EQ(TakeCalls().back(), "event OnShow PL_HomeA");
}

TEST_F(UIPanelTest, GroupRules) {
  UI().OpenPanel<PL_HomeA>();                                // keeps Home
  // Passing None means that no group was chosen for this open, so the group set in the constructor
  // stays.
  UI().OpenPanel<PL_HomeB>(Orv_UIPanelGroupName::None, {});  // None keeps Home
  UI().OpenPanel<PL_Tip>(Orv_UIPanelGroupName::Battle, {});  // replaces None
  EXPECT_EQ(UI().GetPanel<PL_HomeB>()->WindowGroupName(), Orv_UIPanelGroupName::Home);
  EXPECT_EQ(UI().GetPanel<PL_Tip>()->WindowGroupName(), Orv_UIPanelGroupName::Battle);
  TakeCalls();

  UI().ClosePanelByGroup(Orv_UIPanelGroupName::Home);
  // HomeA is handled before HomeB, in the order they were opened. The Tip panel is in Battle and
  // stays visible.
  EXPECT_EQ(TakeCalls(), (Calls{"disabled", "event OnHide PL_HomeA", "event OnHide PL_HomeB"}));
  EXPECT_TRUE(UI().GetPanel<PL_Tip>()->gameObject()->activeSelf());

  // The replaced group sticks: a later open without a group keeps Battle.
  UI().OpenPanel<PL_Tip>();
  EXPECT_EQ(UI().GetPanel<PL_Tip>()->WindowGroupName(), Orv_UIPanelGroupName::Battle);
  TakeCalls();
  UI().DestroyPanelByGroup(Orv_UIPanelGroupName::Home);
  EXPECT_EQ(TakeCalls(), (Calls{"disabled", "event OnDestroy PL_HomeA", "event OnDestroy PL_HomeB"}));
  // Tip is left; the two Home panels are no longer registered.
  EXPECT_EQ(UI().PanelCount(), 1u);
}

TEST_F(UIPanelTest, OpenFailuresAreLoggedAndNeverThrown) {
  UI().OpenPanel<PL_NoTemplate>();
  EXPECT_TRUE(LoggedError("TemplatePath is empty"));
  EXPECT_TRUE(UI().GetPanel<PL_NoTemplate>());  // stays registered without a root

  UI().OpenPanel<PL_OnFight>();
  EXPECT_TRUE(LoggedError("PL_OnFight Fight get layer fail "));
  // Still 0 after two failed opens, since a missing path and a missing layer are both found before
  // the load.
  EXPECT_EQ(m_Gobj->Requests, 0);

  UI().OpenPanel<PL_Missing>();
  EXPECT_TRUE(LoggedError("load TemplatePath Test/NotThere.prefab fail"));

  PL_HomeA::ThrowOnCreate = true;
  UI().OpenPanel<PL_HomeA>();
  EXPECT_TRUE(LoggedError("boom in OnCreated"));
  auto panel = UI().GetPanel<PL_HomeA>();
  // The root is kept although OnCreated threw, so the panel can still be looked up and destroyed.
  ASSERT_TRUE(panel && panel->Root());
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  // Covers the whole test, as nothing was taken before. The three failed opens sent no event, and
  // the throw stopped the fourth before OnCreate, "enabled" and OnShow.
  EXPECT_EQ(TakeCalls(), (Calls{"created active=0"}));
}

// Whatever went wrong with one open, a destroy or a failure leaves the class openable.
TEST_F(UIPanelTest, NoDestroyOrFailureLocksThePanelClass) {
  // Destroyed while its template loads, then opened again before the old load arrives.
  m_Gobj->Hold = true;
  UI().OpenPanel<PL_HomeA>();
  UI().DestroyPanel<PL_HomeA>();
  UI().OpenPanel<PL_HomeA>();
  EXPECT_EQ(m_Gobj->Requests, 2) << "the new instance loads its own template";
  // Held requests complete oldest first, so this one belongs to the destroyed instance and the
  // next Deliver to the new one.
  ASSERT_TRUE(m_Gobj->Deliver());  // the destroyed one's: released
  EXPECT_EQ(m_Gobj->Released.size(), 1u);
  EXPECT_TRUE(UI().IsLoading(Orv_Type::Of<PL_HomeA>())) << "the newer load still owns the class";
  UI().OpenPanel<PL_HomeA>();
  // The third open was dropped as a duplicate of the pending load, so the late arrival of the old
  // template must not have cleared the loading mark.
  EXPECT_EQ(m_Gobj->Requests, 2);
  ASSERT_TRUE(m_Gobj->Deliver());
  auto panel = UI().GetPanel<PL_HomeA>();
  ASSERT_TRUE(panel && panel->Root());
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  // The opens below finish, or fail, before OpenPanel returns.
  m_Gobj->Hold = false;

  // A template that fails once: the next open tries again.
  UI().OpenPanel<PL_Missing>();
  // If a failed load left the mark set, the next open would be taken for a duplicate and ignored.
  EXPECT_FALSE(UI().IsLoading(Orv_Type::Of<PL_Missing>()));
  m_Gobj->Templates["Test/NotThere.prefab"] = [] { return engine::GameObject::Create("late"); };
  UI().OpenPanel<PL_Missing>();
  ASSERT_TRUE(UI().GetPanel<PL_Missing>()->Root());
  EXPECT_TRUE(UI().GetPanel<PL_Missing>()->gameObject()->activeSelf());

  // OnCreated throws once: the panel stays hidden; destroyed and opened again it works.
  UI().DestroyPanel<PL_HomeA>();
  PL_HomeA::ThrowOnCreate = true;
  UI().OpenPanel<PL_HomeA>();
  EXPECT_TRUE(LoggedError("boom in OnCreated"));
  // An exception in OnCreated must clear the loading mark just as a missing template does.
  EXPECT_FALSE(UI().IsLoading(Orv_Type::Of<PL_HomeA>()));
  PL_HomeA::ThrowOnCreate = false;
  UI().DestroyPanel<PL_HomeA>();
  TakeCalls();
  UI().OpenPanel<PL_HomeA>();
  EXPECT_EQ(TakeCalls(),
            (Calls{"created active=0", "event OnCreate PL_HomeA", "enabled", "event OnShow PL_HomeA"}));
}

TEST_F(UIPanelTest, APanelUnderAParentWithoutPanelTakesNormalOne) {
  auto holderObject = engine::GameObject::Create("holder");
  // A plain view container, not a panel, so it has no layer that the opened panel could take over.
  auto holder = Orv_Entity::Create<Orv_UIViewContainer>(holderObject->transform());
  UI().OpenPanel<PL_Tip>(holder.get(), {});
  auto panel = UI().GetPanel<PL_Tip>();
  ASSERT_TRUE(panel->Root());
  // PL_Tip asks for the Tip layer in its constructor, but under such a holder that choice is
  // replaced.
  EXPECT_EQ(panel->LayerName(), Orv_UILayerNames::NormalOne);
  EXPECT_EQ(panel->Root()->parent(), holderObject->transform());
  EXPECT_EQ(panel->Holder(), holder.get());
}

TEST_F(UIPanelTest, CloseSelfDelay) {
  UI().OpenPanel<PL_HomeA>();
  auto panel = UI().GetPanel<PL_HomeA>();
  TakeCalls();

  // A delay of 0 starts no timer and leaves the panel open.
  panel->CloseSelfDelay(0, false);
  EXPECT_FALSE(panel->HasCloseDelayTimer());

  panel->CloseSelfDelay(0.5f, false);
  panel->CloseSelfDelay(1.0f, false);            // replaces the first
  // 40 frames are 0.67 s, past the first delay of 0.5 s. The panel is still active, so the first
  // timer no longer exists.
  for (int i = 0; i < 40; ++i) Frame(1.f / 60);  // 0.66 s
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  // 70 frames in total are 1.17 s. The single "disabled" below shows that just one timer closed
  // the panel.
  for (int i = 0; i < 30; ++i) Frame(1.f / 60);  // past 1 s
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(TakeCalls(), (Calls{"disabled", "event OnHide PL_HomeA"}));
  EXPECT_FALSE(panel->HasCloseDelayTimer());

  // Hiding cancels a pending close: reopened later, the panel stays open.
  UI().OpenPanel<PL_HomeA>();
  panel->CloseSelfDelay(0.2f, true);
  UI().ClosePanel<PL_HomeA>();
  EXPECT_FALSE(panel->HasCloseDelayTimer());
  UI().OpenPanel<PL_HomeA>();
  TakeCalls();
  // 30 frames are 0.5 s, well past the cancelled delay of 0.2 s. A timer that survived the hide
  // would close the reopened panel here.
  for (int i = 0; i < 30; ++i) Frame(1.f / 60);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(UIPanelTest, AniPanelScalesInWithOvershootOnlyFromHidden) {
  UI().OpenPanel<PL_Ani>();
  auto panel = UI().GetPanel<PL_Ani>();
  engine::Transform* node = panel->Root()->Find("Node");
  ASSERT_NE(node, nullptr);
  // The scale is 0 as soon as OpenPanel returns, before any frame, so the node is never drawn at
  // full size first.
  EXPECT_EQ(node->localScale().x, 0.f);
  // The highest scale has to be sampled frame by frame, because the overshoot is over by the time
  // the loop ends at 1.
  float peak = 0;
  for (int i = 0; i < 20; ++i) {
    Frame(1.f / 60);
    peak = std::max(peak, node->localScale().x);
  }
  EXPECT_GT(peak, 1.0f);
  EXPECT_FLOAT_EQ(node->localScale().x, 1.f);
  // Already showing: no second animation.
  UI().OpenPanel<PL_Ani>();
  // Read without stepping a frame: a restarted animation would have put the scale back to 0.
  EXPECT_FLOAT_EQ(node->localScale().x, 1.f);
  // Shown again after a hide: animated again.
  UI().ClosePanel<PL_Ani>();
  UI().OpenPanel<PL_Ani>();
  EXPECT_EQ(node->localScale().x, 0.f);
  // Destroying mid-animation kills the tween without completing it.
  UI().DestroyPanel<PL_Ani>();
  // No frame has passed since the destroy, so the tween must be gone by the time DestroyPanel
  // returns.
  EXPECT_FALSE(engine::Tweens::IsTweening(node));
}

}  // namespace
