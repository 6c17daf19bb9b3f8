/*
 * Exercises the object tree and the World that drives it: callback order, activation, deferred
 * destruction, lookup, layout, cloning and changes made during an update. Recorder components
 * append each callback to one shared log, which tests compare with an exact expected sequence.
 * Nothing runs by itself: a test advances a frame with UpdateComponents and carries out queued
 * destruction with FlushDestroys. The World is a single shared instance, so it is cleared after
 * each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// One list for all recorders, so the order between different objects and components shows as well.
std::vector<std::string> g_Log;

// The tag is copied with the component, so a clone logs under the same name as its source.
class Recorder : public Cloneable<Recorder> {
 public:
  explicit Recorder(std::string tag = "r") : m_Tag(std::move(tag)) {}
  std::string m_Tag;
  void Awake() override { g_Log.push_back(m_Tag + ".Awake"); }
  void OnEnable() override { g_Log.push_back(m_Tag + ".OnEnable"); }
  void Start() override { g_Log.push_back(m_Tag + ".Start"); }
  void Update() override { g_Log.push_back(m_Tag + ".Update"); }
  void OnDisable() override { g_Log.push_back(m_Tag + ".OnDisable"); }
  void OnDestroy() override { g_Log.push_back(m_Tag + ".OnDestroy"); }
};

std::shared_ptr<Recorder> AddRecorder(GameObject& o, std::string tag) {
  return o.AddComponent<Recorder>(std::move(tag));  // Awake runs inside AddComponent
}

class SceneGraph : public ::testing::Test {
 protected:
  // Clearing at the start also removes whatever an earlier test's teardown logged.
  void SetUp() override { g_Log.clear(); }
  void TearDown() override { World::Instance().Clear(); }
};
}  // namespace

TEST_F(SceneGraph, CallbackOrderThroughALifetime) {
  auto obj = GameObject::Create("a");
  AddRecorder(*obj, "a");
  EXPECT_EQ(g_Log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  // The first pass gives Start and then Update, the second only Update. Switching off and on
  // afterwards repeats OnDisable and OnEnable, but neither Awake nor Start.
  World::Instance().UpdateComponents();
  World::Instance().UpdateComponents();
  obj->SetActive(false);
  obj->SetActive(true);
  GameObject::Destroy(obj.get());
  EXPECT_FALSE(obj->IsDestroyed()) << "destroy is deferred to the end of the frame";
  World::Instance().FlushDestroys();
  EXPECT_EQ(g_Log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update",
                                             "a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_TRUE(obj->IsDestroyed());
}

TEST_F(SceneGraph, InactiveObjectsGetNoCallbacksUntilActivated) {
  auto parent = GameObject::Create("p");
  // The parent is switched off before the child exists, so the child's component is added while
  // inactive and even its Awake is held back.
  parent->SetActive(false);
  auto child = GameObject::Create("c", parent->transform());
  AddRecorder(*child, "c");
  World::Instance().UpdateComponents();
  EXPECT_TRUE(g_Log.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  // Activation delivers the delayed Awake and OnEnable at once. Start is missing from the log
  // because no update follows.
  parent->SetActive(true);
  EXPECT_EQ(g_Log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(SceneGraph, ActivatingAParentEnablesOnlyChildrenThatAreThemselvesActive) {
  auto parent = GameObject::Create("p");
  auto on = GameObject::Create("on", parent->transform());
  auto off = GameObject::Create("off", parent->transform());
  AddRecorder(*on, "on");
  AddRecorder(*off, "off");
  // This child is switched off in its own right, so turning the parent off and on again must not
  // revive it.
  off->SetActive(false);
  parent->SetActive(false);
  g_Log.clear();
  parent->SetActive(true);
  EXPECT_EQ(g_Log, (std::vector<std::string>{"on.OnEnable"}));
  EXPECT_FALSE(off->activeInHierarchy());
}

TEST_F(SceneGraph, DisabledComponentSkipsUpdateAndStartsWhenEnabled) {
  auto obj = GameObject::Create("a");
  auto r = AddRecorder(*obj, "a");
  // Disabled before its first update, the component has not started yet; Start comes with the
  // first update after it is enabled again.
  r->SetEnabled(false);
  World::Instance().UpdateComponents();
  r->SetEnabled(true);
  World::Instance().UpdateComponents();
  EXPECT_EQ(g_Log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start",
                                             "a.Update"}));
}

TEST_F(SceneGraph, DestroyingAParentTakesTheSubtreeAndWeakHandlesTestAsGone) {
  auto parent = GameObject::Create("p");
  auto child = GameObject::Create("c", parent->transform());
  auto rc = AddRecorder(*child, "c");
  WeakRef<GameObject> weakChild = child;
  WeakRef<Recorder> weakComp = rc;
  g_Log.clear();
  GameObject::Destroy(parent.get());
  // Destroy only queues the object, so the handle still tests as alive until the flush.
  EXPECT_TRUE(weakChild);
  World::Instance().FlushDestroys();
  EXPECT_FALSE(weakChild) << "a destroyed object tests as gone while shared pointers still hold it";
  EXPECT_FALSE(weakComp);
  EXPECT_EQ(g_Log, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_TRUE(World::Instance().Roots().empty());
}

TEST_F(SceneGraph, DestroyQueuedFromOnDestroyRunsInTheSameFlush) {
  struct Chain : Component {
    GameObject* m_Next = nullptr;
    // This queues another object while the flush is already running; a flush that worked only
    // through the entries present at its start would leave the second object alive.
    void OnDestroy() override { GameObject::Destroy(m_Next); }
  };
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  a->AddComponent<Chain>()->m_Next = b.get();
  GameObject::Destroy(a.get());
  World::Instance().FlushDestroys();
  EXPECT_TRUE(b->IsDestroyed());
}

TEST_F(SceneGraph, ThrowingCallbackDoesNotStopTheNextComponent) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  auto obj = GameObject::Create("a");
  obj->AddComponent<Thrower>();
  // The recorder is added after the thrower on the same object, so its update is reached only if
  // the exception is contained per component.
  AddRecorder(*obj, "a");
  g_Log.clear();
  World::Instance().UpdateComponents();
  EXPECT_EQ(g_Log, (std::vector<std::string>{"a.Start", "a.Update"}));
}

TEST_F(SceneGraph, FindByPathAndSiblingOrder) {
  auto root = GameObject::Create("Root");
  auto a = GameObject::Create("a", root->transform());
  auto b = GameObject::Create("b", a->transform());
  auto c = GameObject::Create("c", b->transform());
  auto a2 = GameObject::Create("a2", root->transform());
  EXPECT_EQ(root->transform()->Find("a/b/c"), c->transform());
  EXPECT_EQ(root->transform()->Find("a/x/c"), nullptr);
  EXPECT_EQ(root->transform()->Find(""), root->transform());
  // A path given to the global search begins with the root's name, while the transform's own
  // search starts below itself. A bare name is found at any depth.
  EXPECT_EQ(GameObject::Find("Root/a/b"), b.get());
  EXPECT_EQ(GameObject::Find("c"), c.get());
  // Switching off b also makes c inactive in the hierarchy, although c's own flag is unchanged.
  b->SetActive(false);
  EXPECT_EQ(GameObject::Find("c"), nullptr) << "Find sees active objects only";
  EXPECT_EQ(root->transform()->Find("a/b/c"), c->transform()) << "paths see inactive children";

  EXPECT_EQ(a->transform()->GetSiblingIndex(), 0);
  // With two siblings, moving a to the end gives it index 1 and shifts a2 to 0.
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(root->transform()->GetChild(0), a2->transform());
}

TEST_F(SceneGraph, ReparentingKeepsWorldPositionAndRefusesCycles) {
  auto a = GameObject::Create("a");
  a->transform()->SetLocalPosition({100, 50, 0});
  a->transform()->SetLocalScale({2, 2, 1});
  auto b = GameObject::Create("b");
  b->transform()->SetLocalPosition({120, 70, 0});
  b->transform()->SetParent(a->transform(), true);
  EXPECT_FLOAT_EQ(b->transform()->position().x, 120);
  EXPECT_FLOAT_EQ(b->transform()->position().y, 70);
  // Keeping the world position means undoing the parent's offset and scale: (120 - 100) / 2 = 10.
  EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 10);
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr) << "a cannot become a child of its own child";
  // b now sits under a, and the refused move changed nothing, so a is the only root.
  EXPECT_EQ(World::Instance().Roots().size(), 1u);
}

TEST_F(SceneGraph, RectTransformFollowsAnchorsAndParentSize) {
  auto canvas = GameObject::Create("canvas");
  canvas->transform()->SetSizeDelta({768, 1366});
  auto panel = GameObject::Create("panel", canvas->transform());
  panel->transform()->SetAnchors({0, 0}, {1, 1});  // stretch
  panel->transform()->SetSizeDelta({-40, -40});
  // With stretched anchors the size delta is added to the parent's size: 768 - 40 = 728 and 1366 -
  // 40 = 1326.
  EXPECT_EQ(panel->transform()->rect().size(), Vec2(728, 1326));
  auto corner = GameObject::Create("corner", panel->transform());
  corner->transform()->SetAnchors({0, 1}, {0, 1});  // top-left
  corner->transform()->SetPivot({0, 1});
  corner->transform()->SetSizeDelta({100, 50});
  corner->transform()->SetAnchoredPosition({10, -10});
  Vec3 c[4];
  corner->transform()->GetWorldCorners(c);
  // The panel is centred, so its left edge is at -728 / 2 = -364 and its top at 1326 / 2 = 663.
  // The pivot is the corner's own top-left point, so the anchored position moves exactly that
  // point.
  EXPECT_FLOAT_EQ(c[1].x, -364 + 10);  // top-left corner
  EXPECT_FLOAT_EQ(c[1].y, 663 - 10);
  canvas->transform()->SetSizeDelta({800, 1400});
  corner->transform()->GetWorldCorners(c);
  // The wider canvas makes the panel 800 - 40 = 760 wide, which puts its left edge at -380;
  // nothing was set on the panel or the corner.
  EXPECT_FLOAT_EQ(c[1].x, -380 + 10) << "anchored children move with the parent's rect";
}

TEST_F(SceneGraph, InstantiateCopiesTreeAndRemapsReferences) {
  struct Linker : Cloneable<Linker> {
    WeakRef<Recorder> m_Target;
    // A plain copy would still point at the template's recorder. The map translates the reference
    // to the matching component in the new tree.
    void OnCloned(const CloneMap& map) override { m_Target = map.Map(m_Target); }
  };
  // A detached object stays outside the World, and so does the child created under it; their
  // callbacks first run on the instantiated copy.
  auto tmpl = GameObject::CreateDetached("Piece");
  tmpl->SetTag("Map");
  auto cell = GameObject::Create("cell", tmpl->transform());
  auto rec = AddRecorder(*cell, "cell");
  tmpl->AddComponent<Linker>()->m_Target = rec;
  EXPECT_TRUE(g_Log.empty()) << "detached templates get no callbacks";

  auto copy = GameObject::Instantiate(*tmpl);
  EXPECT_EQ(copy->tag(), "Map");
  EXPECT_EQ(g_Log, (std::vector<std::string>{"cell.Awake", "cell.OnEnable"}));
  auto linked = copy->GetComponent<Linker>()->m_Target.Get();
  ASSERT_TRUE(linked);
  // The link must lead to the copy's own recorder, and the parent check below confirms that it
  // sits inside the new tree.
  EXPECT_NE(linked, rec);
  EXPECT_EQ(linked->gameObject()->ParentObject(), copy.get());
}

TEST_F(SceneGraph, UnloadKeepsObjectsMarkedToSurvive) {
  auto keep = GameObject::Create("keep");
  auto child = GameObject::Create("child", keep->transform());
  // The mark is set on a child, yet it is the root above it that has to survive the unload.
  GameObject::DontDestroyOnLoad(child.get());
  auto drop = GameObject::Create("drop");
  World::Instance().UnloadSceneObjects();
  World::Instance().FlushDestroys();
  EXPECT_FALSE(keep->IsDestroyed());
  EXPECT_TRUE(drop->IsDestroyed());
}

namespace {
// Runs `action` from inside its first Update, then only counts.
class Meddler : public Component {
 public:
  std::function<void()> action;
  int updates = 0;
  void Update() override {
    // The count goes up before the action runs, so the action is tried in the first update only,
    // whatever it changes.
    if (updates++ == 0 && action) action();
  }
};
}  // namespace

// The update walk copies every list it walks (into buffers it keeps between frames): the
// tree may change under it, and the next frame still sees every object exactly once.
TEST_F(SceneGraph, UpdateWalkToleratesTheTreeChangingUnderItAndCountsEveryObjectOnce) {
  auto root = GameObject::Create("root");
  auto first = GameObject::Create("first", root->transform());
  auto doomed = GameObject::Create("doomed", root->transform());
  auto hidden = GameObject::Create("hidden", root->transform());
  auto deep = GameObject::Create("deep", hidden->transform());
  auto meddler = first->AddComponent<Meddler>();
  auto doomedCounter = doomed->AddComponent<Meddler>();
  auto deepCounter = deep->AddComponent<Meddler>();
  std::shared_ptr<Meddler> born;
  // In one step this destroys a later sibling, hides another with its subtree, and adds both a
  // child and a component to the object being walked.
  meddler->action = [&] {
    GameObject::Destroy(doomed.get());
    hidden->SetActive(false);
    auto child = GameObject::Create("born", first->transform());
    born = child->AddComponent<Meddler>();
    first->AddComponent<Meddler>();  // a second part on the object being walked
  };
  World::Instance().UpdateComponents();
  // The destroy is only queued and the flush has not run, yet the doomed object must already be
  // skipped in this frame. The object under the hidden one is skipped as well.
  EXPECT_EQ(doomedCounter->updates, 0);
  EXPECT_EQ(deepCounter->updates, 0);
  World::Instance().FlushDestroys();

  hidden->SetActive(true);
  for (int frame = 0; frame < 3; ++frame) World::Instance().UpdateComponents();
  // One update in the frame that changed the tree plus three in the loop make 4; a higher count
  // would mean an object was visited twice in a frame.
  EXPECT_EQ(meddler->updates, 4);
  EXPECT_EQ(doomedCounter->updates, 0);
  EXPECT_EQ(deepCounter->updates, 3);
  ASSERT_TRUE(born);
  // Whether an object born during a walk is updated in that same frame is left open, so 3 and 4
  // are both accepted.
  EXPECT_GE(born->updates, 3);
  EXPECT_LE(born->updates, 4);
  EXPECT_EQ(first->GetComponents<Meddler>().size(), 2u);
}
