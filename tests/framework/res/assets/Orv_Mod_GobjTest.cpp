/*
 * Checks the module that loads object templates and hands out instances of them. Requests for one
 * key share a single catalog load, and instances are counted per key. A recycled instance is kept
 * under the cache root and handed out again before a new one is made, and the template goes back
 * to the catalog when its last instance is released. Loads finish only as frames are stepped, so
 * the tests call Frames before reading a result. The scene module is also asked, since templates
 * on its preload list stay cached.
 */
#include "framework/core/IOrv_Mod_Scene.h"
#include "framework/core/Orv.h"
#include "framework/res/assets/Orv_Mod_Gobj.h"
#include "tests/framework/res/assets/ResModuleFixture.h"

using namespace Orv_Runtime;
using engine::GameObjectPtr;

TEST_F(ResModuleTest, GobjSharesOneLoadAndRecyclesBeforeMakingNewInstances) {
  Orv_Mod_Gobj gobj;
  Init(gobj);
  ASSERT_TRUE(gobj.SceneObjectCacheRoot());
  EXPECT_EQ(gobj.SceneObjectCacheRoot()->gameObject()->name(), "SceneObjectCacheRoot");

  GameObjectPtr t1, t2;
  gobj.GetObjAsset("UI/Panel.prefab", [&](GameObjectPtr t) { t1 = t; });
  // Asked for while the first load is still running, so it has to join that load instead of
  // starting another.
  gobj.GetObjAsset("UI/Panel.prefab", [&](GameObjectPtr t) { t2 = t; });
  EXPECT_TRUE(gobj.IsBusy("UI/Panel.prefab"));
  Frames(3);
  ASSERT_TRUE(t1);
  EXPECT_EQ(t1, t2) << "both callbacks get the one template";
  EXPECT_EQ(CatalogRefs("UI/Panel.prefab"), 1) << "one catalog load";

  auto a = gobj.GetAssetInstance("UI/Panel.prefab");
  Frames(1);
  ASSERT_TRUE(a.IsDone());
  GameObjectPtr inst = a.Result();
  ASSERT_TRUE(inst);
  EXPECT_NE(inst, t1);
  EXPECT_EQ(inst->name(), "Panel");
  ASSERT_TRUE(inst->transform()->Find("Icon"));
  // The inactive state of the child comes from the template and must survive the copying.
  EXPECT_FALSE(inst->transform()->Find("Icon")->gameObject()->activeSelf());
  EXPECT_EQ(gobj.InstanceCount("UI/Panel.prefab"), 1);

  gobj.RecycleSceneObject(inst);
  EXPECT_FALSE(inst->activeSelf());
  EXPECT_EQ(inst->transform()->parent(), gobj.SceneObjectCacheRoot());
  EXPECT_EQ(gobj.InstanceCount("UI/Panel.prefab"), 1) << "recycling keeps the count";
  auto again = gobj.GetAssetInstanceSync("UI/Panel.prefab");
  EXPECT_EQ(again, inst) << "the recycled instance comes back first";
  // A reused instance comes back still inactive, so switching it on is left to the caller.
  EXPECT_FALSE(again->activeSelf());

  auto second = gobj.GetAssetInstanceSync("UI/Panel.prefab");
  ASSERT_TRUE(second);
  EXPECT_NE(second, inst);
  EXPECT_EQ(gobj.InstanceCount("UI/Panel.prefab"), 2);

  // Two instances are counted, so this request cannot drop the template. The releases below take
  // the count from 2 to 1 to 0, and only the last one frees it.
  gobj.ReleaseAsset("UI/Panel.prefab");
  EXPECT_TRUE(gobj.HasCache("UI/Panel.prefab")) << "instances are alive";
  gobj.ReleaseAssetInstance(inst);
  EXPECT_TRUE(gobj.HasCache("UI/Panel.prefab"));
  gobj.ReleaseAssetInstance(second);
  EXPECT_FALSE(gobj.HasCache("UI/Panel.prefab")) << "the last instance gives the template back";
  EXPECT_EQ(CatalogRefs("UI/Panel.prefab"), 0);
  // The destruction has taken effect once this frame has run.
  Frames(1);
  EXPECT_TRUE(inst->IsDestroyed());

  // Released templates load again on the next request.
  auto third = gobj.GetAssetInstance("UI/Panel.prefab");
  Frames(3);
  EXPECT_TRUE(third.Result());
  EXPECT_EQ(CatalogRefs("UI/Panel.prefab"), 1);
}

TEST_F(ResModuleTest, GobjIgnoresForeignObjectsAndRetriesAfterAFailure) {
  Orv_Mod_Gobj gobj;
  Init(gobj);
  // Made outside the module, so recycling or releasing it must change nothing: it stays active and
  // is not moved into the cache.
  auto foreign = engine::GameObject::Create("Foreign");
  gobj.RecycleSceneObject(foreign);
  gobj.ReleaseAssetInstance(foreign);
  gobj.RecycleSceneObject(nullptr);
  EXPECT_TRUE(foreign->activeSelf());
  gobj.ReleaseAsset("UI/Never.prefab");
  // The synchronous call does not start a load and wait for it; without a cached template it
  // returns null.
  EXPECT_EQ(gobj.GetAssetInstanceSync("UI/Other.prefab"), nullptr) << "not preloaded";

  auto missing = gobj.GetAssetInstance("UI/Missing.prefab");
  Frames(3);
  ASSERT_TRUE(missing.IsDone());
  EXPECT_EQ(missing.Result(), nullptr);
  // A failed load must also end the busy state, or later requests for the key would wait for a
  // load that is already over.
  EXPECT_FALSE(gobj.IsBusy("UI/Missing.prefab"));

  // The same key once the content has it: the next request asks the catalog again.
  testfx::ContentBuilder b;
  b.Add("late",
        {"UI/Missing.prefab", engine::AssetType::ObjectTemplate, testfx::Bytes(R"({"name":"Late"})")});
  b.Write(app.str());
  std::ofstream(app.path / "Version/BuildInBundleConfig.json") << R"({"BuildInNames":["late_v1"]})";
  // The bundle manager and the catalog are initialised again after the files are written, so that
  // they know the new bundle before the key is requested.
  ASSERT_TRUE(BundleMgr::Instance().Initialize());
  engine::ContentCatalog::Instance().InitializeAsync(app.str());
  Frames(1);
  GameObjectPtr t;
  gobj.GetObjAsset("UI/Missing.prefab", [&](GameObjectPtr x) { t = x; });
  Frames(3);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->name(), "Late");
}

namespace {
// The scene module's preload list, as the object module asks it.
class PreloadListScene : public IOrv_Mod_Scene {
 public:
  engine::Task Initialize() override { co_return; }
  void Running(float, float) override {}
  void LoadScene(const Orv_Type&, bool) override {}
  std::string GetCurSceneName() override { return ""; }
  // Lists one key only, so Panel and Other can be released in the same way and compared.
  bool IsScenePreLoadObj(const std::string& key) override { return key == "UI/Panel.prefab"; }
  void HideBootMainCanvas() override {}
};
}  // namespace

TEST_F(ResModuleTest, GobjKeepsTemplatesOnTheScenePreloadList) {
  PreloadListScene scene;
  // The static slot now points at a local object, so it is set back to null before the test ends.
  Orv::Scene = &scene;
  Orv_Mod_Gobj gobj;
  Init(gobj);
  auto a = gobj.GetAssetInstance("UI/Panel.prefab");
  auto b = gobj.GetAssetInstance("UI/Other.prefab");
  Frames(3);
  ASSERT_TRUE(a.Result());
  ASSERT_TRUE(b.Result());
  // Both keys lose their only instance here. Panel keeps its template and its one catalog
  // reference because of the list, while Other gives both up.
  gobj.ReleaseAssetInstance(a.Result());
  gobj.ReleaseAssetInstance(b.Result());
  EXPECT_TRUE(gobj.HasCache("UI/Panel.prefab")) << "preloaded: stays cached";
  EXPECT_EQ(CatalogRefs("UI/Panel.prefab"), 1);
  EXPECT_FALSE(gobj.HasCache("UI/Other.prefab"));
  EXPECT_EQ(CatalogRefs("UI/Other.prefab"), 0);
  // Preloaded templates make instances at once.
  EXPECT_TRUE(gobj.GetAssetInstanceSync("UI/Panel.prefab"));
  Orv::Scene = nullptr;
}
