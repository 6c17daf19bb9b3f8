#pragma once
// Scenes from the content catalog: a scene asset is a template whose top node's children
// become the roots of the scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentCatalog.h"
#include "engine/core/WeakRef.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneInstance : public ContentObject {
 public:
  std::string Name;  // the scene's key
  std::vector<WeakRef<GameObject>> Roots;
  ContentHandle AssetHandle;  // holds the scene asset until the scene is unloaded
  bool Loaded = false;
};

// Loads the scene by key; with Single, every root object not kept across scenes is
// destroyed first. Result: SceneInstance. With activateOnLoad false the roots stay inactive.
ContentHandle LoadSceneAsync(ContentCatalog& catalog, const std::string& key, LoadSceneMode mode,
                             bool activateOnLoad = true, int priority = 100);
// Destroys the scene's roots and gives its asset back.
ContentHandle UnloadSceneAsync(ContentCatalog& catalog, const std::shared_ptr<SceneInstance>& scene);

}  // namespace engine
