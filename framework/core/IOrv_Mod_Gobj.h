#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "framework/core/IOrv_Module.h"

namespace Orv_Runtime {

using Orv_GameObjectCallback = std::function<void(engine::GameObjectPtr)>;

// Object templates and their instances by content key. One catalog load per key (requests
// that overlap wait for it); instances are made from the kept template and recycled per
// key. GetAssetInstanceSync returns null unless the template was loaded before. Callers
// give instances back with RecycleSceneObject (kept for reuse) or ReleaseAssetInstance
// (destroyed); the template goes back to the catalog once no instance of it is alive and
// it is released. A key that does not load gives the callback null and logs one line.
class IOrv_Mod_Gobj : public IOrv_Module {
 public:
  virtual void GetObjAsset(const std::string& key, Orv_GameObjectCallback callback) = 0;
  virtual engine::GameObjectPtr GetAssetInstanceSync(const std::string& key) = 0;
  virtual engine::Async<engine::GameObjectPtr> GetAssetInstance(
      const std::string& key, Orv_GameObjectCallback callback = nullptr) = 0;
  virtual void RecycleSceneObject(const engine::GameObjectPtr& obj) = 0;
  virtual void ReleaseAssetInstance(const engine::GameObjectPtr& obj) = 0;
  virtual void ReleaseAsset(const std::string& key) = 0;
  virtual void ClearAllCache(const std::map<std::string, bool>& donts) = 0;
  virtual bool HasCache(const std::string& key) = 0;
};

}  // namespace Orv_Runtime
