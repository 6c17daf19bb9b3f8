/*
 * Loads and unloads scenes as catalog operations. A load waits for the scene asset, then within
 * one update builds each child of its top node as a detached tree and adds it to the world. The
 * resulting SceneInstance keeps the asset handle and weak references to the roots, which unloading
 * uses to undo both.
 */
#include "engine/content/SceneLoader.h"

#include "engine/content/Template.h"
#include "engine/core/Console.h"
#include "engine/core/World.h"

namespace engine {

ContentHandle LoadSceneAsync(ContentCatalog& catalog, const std::string& key, LoadSceneMode mode,
                             bool activateOnLoad, int priority) {
  auto load = catalog.LoadAssetAsync(key, AssetType::Scene);
  return catalog.StartOperation(
      "LoadSceneAsync(" + key + ")", [&catalog, load, key, mode, activateOnLoad](ContentOperation& o) {
        if (!load.IsDone()) return false;
        auto asset = load.ResultAs<TemplateAsset>();
        if (!asset) {
          catalog.CompleteOperation(o, OpStatus::Failed, nullptr, "scene \"" + key + "\": " + load.Error());
          return true;
        }
        // Comes after the asset check, so a scene that fails to load leaves the current objects in
        // place.
        if (mode == LoadSceneMode::Single) {
          World::Instance().UnloadSceneObjects();
          World::Instance().SetActiveSceneName(key);
        }
        auto scene = std::make_shared<SceneInstance>();
        scene->Name = key;
        scene->AssetHandle = load;
        if (auto children = asset->Root().find("children");
            children != asset->Root().end() && children->is_array()) {
          for (const auto& node : *children) {
            auto root = TemplateInstantiator::BuildDetached(node, key);
            // A malformed child is left out; the load still succeeds with the others.
            if (!root) continue;
            // Done before AddRoot, so the root joins the world already inactive.
            if (!activateOnLoad) root->SetActive(false);
            World::Instance().AddRoot(root);
            scene->Roots.push_back(root);
          }
        }
        scene->Loaded = true;
        catalog.CompleteOperation(o, OpStatus::Succeeded, scene);
        return true;
      });
}

ContentHandle UnloadSceneAsync(ContentCatalog& catalog, const std::shared_ptr<SceneInstance>& scene) {
  return catalog.StartOperation("UnloadSceneAsync", [&catalog, scene](ContentOperation& o) {
    // Loaded is cleared below, so a second unload fails here instead of releasing the asset handle
    // twice.
    if (!scene || !scene->Loaded) {
      catalog.CompleteOperation(o, OpStatus::Failed, nullptr, "the scene is not loaded");
      return true;
    }
    // A root destroyed since the load gives null through its weak reference and is skipped.
    for (auto& r : scene->Roots)
      if (auto go = r.Get()) GameObject::Destroy(go.get());
    scene->Roots.clear();
    scene->Loaded = false;
    catalog.Release(scene->AssetHandle);
    catalog.CompleteOperation(o, OpStatus::Succeeded, scene);
    return true;
  });
}

}  // namespace engine
