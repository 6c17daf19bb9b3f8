/*
 * Builds live object trees from JSON templates and scene files, then checks them against the
 * source text, the captured log and the catalog's reference counts. The fixture registers a
 * builder for Marker components that reads the label at once but leaves the link to another node
 * for a step queued on the build. Console output is diverted into a vector, so a test can search
 * for a reported problem by its wording. Teardown empties the shared World and puts the previous
 * sink back, so one test's objects and log capture do not reach the next.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneLoader.h"
#include "engine/content/Template.h"
#include "engine/core/Console.h"
#include "engine/core/World.h"
#include "tests/engine/content/ContentFixture.h"

using namespace engine;

namespace {

class Marker : public Component {
 public:
  std::string label;
  GameObject* target = nullptr;
};

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Sink = Console::SetSink([this](LogLevel, const std::string& s) { log.push_back(s); });
    // Nothing takes this registration back at teardown. The builder captures nothing of the
    // fixture, so it can outlive the test that registered it.
    TemplateInstantiator::Register(
        "Marker", [](GameObject& go, const nlohmann::ordered_json& s, TemplateBuild& build) {
          auto m = go.AddComponent<Marker>();
          m->label = s.value("label", "");
          // The link may name a node further down the tree, such as "Body/Icon" under the root, so
          // the lookup waits until the tree exists. The path is copied into the step, but the
          // build is captured by reference and must still be alive when the step runs.
          if (s.contains("target"))
            build.AfterBuild(
                [m, &build, path = s["target"].get<std::string>()] { m->target = build.Find(path); });
        });
  }
  void TearDown() override {
    // The World is cleared while the sink is still in place, so anything logged during destruction
    // lands in the log. The sink holds this fixture's pointer and has to be replaced before the
    // fixture goes.
    World::Instance().Clear();
    Console::SetSink(m_Sink);
  }
  std::vector<std::string> log;
  Console::Sink m_Sink;
};

// Two entries are wrong on purpose: the component type "Nope" and the child without a name. Each
// must be reported while everything around it is still built.
const char* kPanel = R"({
  "name": "Panel", "tag": "UI", "layer": 5,
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [10, 20], "pivot": [0, 1]},
  "components": [{"type": "Marker", "label": "root", "target": "Body/Icon"}, {"type": "Nope"}],
  "children": [
    {"name": "Body", "children": [{"name": "Icon", "active": false, "scale": [2, 2, 1]}]},
    {"name": "Footer", "position": [1, 2, 0]},
    {"noname": true}
  ]
})";

}  // namespace

TEST_F(TemplateTest, BuildsTheTreeLinksNodesAndNamesEveryProblem) {
  auto root =
      TemplateInstantiator::Instantiate(nlohmann::ordered_json::parse(kPanel), "UI/Panel.prefab", nullptr);
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->IsInWorld());
  EXPECT_EQ(root->tag(), "UI");
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(root->transform()->anchorMax(), Vec2(1, 1));
  EXPECT_EQ(root->transform()->pivot(), Vec2(0, 1));
  // Three children are listed, but the nameless one is dropped, which leaves Body at 0 and Footer
  // at 1.
  ASSERT_EQ(root->transform()->childCount(), 2);
  EXPECT_EQ(root->transform()->GetChild(1)->gameObject()->name(), "Footer");
  Transform* icon = root->transform()->Find("Body/Icon");
  ASSERT_TRUE(icon);
  EXPECT_FALSE(icon->gameObject()->activeSelf());
  EXPECT_EQ(icon->localScale(), Vec3(2, 2, 1));
  auto marker = root->GetComponent<Marker>();
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->label, "root");
  EXPECT_EQ(marker->target, icon->gameObject());
  auto has = [&](const std::string& text) {
    for (auto& l : log)
      if (l.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("template \"UI/Panel.prefab\", node \"Panel\": unknown component type \"Nope\""));
  // A nameless node cannot identify itself, so the message carries its parent's name.
  EXPECT_TRUE(has("template \"UI/Panel.prefab\", node \"Panel\": a node needs a \"name\" string"));
}

TEST_F(TemplateTest, ScenesLoadTheirRootsAndUnloadThem) {
  testfx::TempDir dir("scene");
  testfx::ContentBuilder b;
  b.Add("scenes",
        {"Scenes/Game.scene", AssetType::Scene,
         testfx::Bytes(
             R"({"name":"Game","children":[{"name":"A","components":[{"type":"Marker"}]},{"name":"B"}]})")});
  b.Write(dir.str());
  ContentCatalog catalog;
  catalog.InitializeAsync(dir.str());
  catalog.Update();
  auto keep = GameObject::Create("Kept");
  GameObject::DontDestroyOnLoad(keep.get());
  auto drop = GameObject::Create("Dropped");

  auto load = LoadSceneAsync(catalog, "Scenes/Game.scene", LoadSceneMode::Single);
  while (!load.IsDone()) catalog.Update();
  auto scene = load.ResultAs<SceneInstance>();
  ASSERT_TRUE(scene) << load.Error();
  // Destruction is deferred, so the queue has to be flushed before the two older objects can be
  // told apart.
  World::Instance().FlushDestroys();
  EXPECT_TRUE(drop->IsDestroyed());
  EXPECT_FALSE(keep->IsDestroyed());
  ASSERT_EQ(scene->Roots.size(), 2u);
  EXPECT_TRUE(GameObject::Find("A"));
  EXPECT_EQ(World::Instance().ActiveSceneName(), "Scenes/Game.scene");
  EXPECT_EQ(catalog.RefCount("Scenes/Game.scene"), 1);

  auto unload = UnloadSceneAsync(catalog, scene);
  catalog.Update();
  World::Instance().FlushDestroys();
  EXPECT_EQ(unload.Status(), OpStatus::Succeeded);
  EXPECT_FALSE(GameObject::Find("A"));
  EXPECT_EQ(catalog.RefCount("Scenes/Game.scene"), 0);
  // The first unload already brought the count to 0; a repeat must fail and not release the scene
  // twice.
  auto again = UnloadSceneAsync(catalog, scene);
  catalog.Update();
  EXPECT_EQ(again.Status(), OpStatus::Failed);
}

TEST_F(TemplateTest, NestingBeyondTheDepthLimitIsReportedNotRecursedInto) {
  std::string text = R"({"name": "n0"})";
  // Each pass wraps the text in one more parent, so 4999 passes around "n0" give 5000 nested
  // levels.
  for (int i = 1; i < 5000; ++i) text = R"({"name": "n", "children": [)" + text + "]}";
  auto root = TemplateInstantiator::Instantiate(nlohmann::ordered_json::parse(text), "Deep.prefab", nullptr);
  ASSERT_TRUE(root) << "the levels within the limit are built";
  int depth = 0;
  for (Transform* t = root->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
  // The loop counts links, not nodes: a chain of 64 levels has 63 links.
  EXPECT_EQ(depth, TemplateInstantiator::kMaxTemplateDepth - 1);
  bool reported = false;
  for (auto& l : log) reported |= l.find("nest deeper than 64 levels") != std::string::npos;
  EXPECT_TRUE(reported);
}
