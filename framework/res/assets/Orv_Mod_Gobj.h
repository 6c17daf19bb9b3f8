#pragma once
// Object templates by content key: one catalog load per key (concurrent requests wait for
// it), the template kept for reuse, instances made from it and recycled per key, and the
// template given back to the catalog once no instance of it is alive.
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"
#include "framework/core/IOrv_Mod_Gobj.h"

namespace Orv_Runtime::Orv_Space_Res {

class Orv_Mod_Gobj : public IOrv_Mod_Gobj {
 public:
  engine::Task Initialize() override;
  void Running(float elapseSeconds, float realElapseSeconds) override {}

  void GetObjAsset(const std::string& key, Orv_GameObjectCallback callback) override;
  // The template: a detached object tree built once from the catalog's template asset.
  engine::Async<engine::GameObjectPtr> GetObjAssetAsync(const std::string& key);
  engine::GameObjectPtr GetAssetInstanceSync(const std::string& key) override;
  engine::Async<engine::GameObjectPtr> GetAssetInstance(const std::string& key,
                                                        Orv_GameObjectCallback callback = nullptr) override;
  engine::Async<engine::GameObjectPtr> GetAssetInstanceAsync(const std::string& key);
  void RecycleSceneObject(const engine::GameObjectPtr& obj) override;
  void ReleaseAssetInstance(const engine::GameObjectPtr& obj) override;
  void ReleaseAsset(const std::string& key) override;
  // Destroys the recycled instances of the keys in `donts` (of every key when it is
  // empty), then gives back every template without live instances.
  void ClearAllCache(const std::map<std::string, bool>& donts) override;
  bool HasCache(const std::string& key) override;
  bool IsBusy(const std::string& key) const;

  // Inspection.
  int InstanceCount(const std::string& key) const;
  size_t RecycledCount(const std::string& key) const;
  engine::Transform* SceneObjectCacheRoot() const { return m_SceneObjectCacheRoot; }

 private:
  engine::Task CoGetObjAsset(std::string key,
                             std::shared_ptr<engine::AsyncSource<engine::GameObjectPtr>> done);
  engine::Task CoGetAssetInstance(std::string key,
                                  std::shared_ptr<engine::AsyncSource<engine::GameObjectPtr>> done);
  engine::GameObjectPtr MakeInstance(const std::string& key, const engine::GameObjectPtr& original);

  std::map<std::string, bool> m_LoadingBusyMap;
  std::map<std::string, engine::GameObjectPtr> m_ObjAssetsMap;
  std::map<std::string, std::shared_ptr<std::deque<engine::GameObjectPtr>>> m_AssetInstanceMap;
  std::map<std::string, int32_t> m_AssetInstanceCountMap;
  struct InstanceKey {
    std::string key;
    std::weak_ptr<engine::GameObject> object;  // guards against a reused address
  };
  std::map<const engine::GameObject*, InstanceKey> m_AssetInstanceKeyMap;
  // The entry of an instance this module made and that is still that object.
  std::map<const engine::GameObject*, InstanceKey>::iterator FindInstance(const engine::GameObjectPtr& obj);
  engine::Transform* m_SceneObjectCacheRoot = nullptr;
  // The catalog asset each template was built from, given back on release.
  std::map<std::string, std::shared_ptr<engine::TemplateAsset>> m_TemplateSources;
};

}  // namespace Orv_Runtime::Orv_Space_Res

namespace Orv_Runtime {
using Orv_Space_Res::Orv_Mod_Gobj;
}
