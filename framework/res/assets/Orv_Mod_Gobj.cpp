/*
 * Loads object templates by key, makes instances from them and keeps recycled instances in a queue
 * per key. A request takes a recycled instance first, then a copy of the cached template; the
 * asynchronous path loads the template if it is missing, while the synchronous one gives up. The
 * instance count ties it together: it covers instances in use and recycled ones, and a template
 * goes back to the catalog only when that count is not above zero. The maps have no lock, and
 * coroutines share them across frames, so state must be looked up again after a wait.
 */
#include "framework/res/assets/Orv_Mod_Gobj.h"

#include "boot/AddressMgr.h"
#include "engine/content/Template.h"
#include "framework/core/IOrv_Mod_Scene.h"
#include "framework/core/Orv_Guard.h"
#include "framework/res/assets/Orv_ResLog.h"

namespace Orv_Runtime::Orv_Space_Res {

using engine::GameObject;
using engine::GameObjectPtr;

engine::Task Orv_Mod_Gobj::Initialize() {
  // Recycled instances are parked under this root. Until it exists, RecycleSceneObject leaves an
  // instance under its current parent.
  auto root = GameObject::Create("SceneObjectCacheRoot");
  GameObject::DontDestroyOnLoad(root.get());
  m_SceneObjectCacheRoot = root->transform();
  co_return;
}

bool Orv_Mod_Gobj::IsBusy(const std::string& key) const {
  auto it = m_LoadingBusyMap.find(key);
  return it != m_LoadingBusyMap.end() && it->second;
}

// A key whose load failed or whose template was released stays in the map with a null pointer, so
// finding the key is not enough.
bool Orv_Mod_Gobj::HasCache(const std::string& key) {
  auto it = m_ObjAssetsMap.find(key);
  return it != m_ObjAssetsMap.end() && it->second != nullptr;
}

engine::Async<GameObjectPtr> Orv_Mod_Gobj::GetObjAssetAsync(const std::string& key) {
  auto done = std::make_shared<engine::AsyncSource<GameObjectPtr>>();
  engine::Tasks::Start(CoGetObjAsset(key, done));
  return done->GetAsync();
}

// key and done are taken by value because the coroutine can outlive the call that started it.
engine::Task Orv_Mod_Gobj::CoGetObjAsset(std::string key,
                                         std::shared_ptr<engine::AsyncSource<GameObjectPtr>> done) {
  if (IsBusy(key)) {
    while (IsBusy(key)) co_await engine::NextFrame{};
  } else if (!HasCache(key)) {
    // Set before the first wait, so a request for the same key arriving in a later frame waits for
    // this load instead of starting a second one.
    m_LoadingBusyMap[key] = true;
    auto info = Res::AddressMgr::Instance().LoadSingleResAsync(key, false, nullptr,
                                                               engine::AssetType::ObjectTemplate);
    co_await *info;
    auto asset = info->GetResAs<engine::TemplateAsset>();
    GameObjectPtr proto;
    if (asset) {
      proto = engine::TemplateInstantiator::BuildDetached(asset->Root(), key);
      if (proto) {
        // The catalog asset is kept as long as the template built from it, since ReleaseAsset
        // needs it to give the load back. If no template could be built, it is given back at once.
        m_TemplateSources[key] = asset;
      } else {
        Res::AddressMgr::Instance().ReleaseRes(asset);
      }
    }
    // Stored before the busy flag is cleared, so waiting requests find the result. A failed load
    // stores null, which HasCache reports as missing, and the next request tries again.
    m_ObjAssetsMap[key] = proto;
    m_LoadingBusyMap[key] = false;
    info->Recyle();
  }
  GameObjectPtr result = m_ObjAssetsMap[key];
  if (!result) ResLog("Load SceneObject " + key + " fail");
  done->SetResult(result);
}

void Orv_Mod_Gobj::GetObjAsset(const std::string& key, Orv_GameObjectCallback callback) {
  GetObjAssetAsync(key).Then([callback, key](const GameObjectPtr& obj) {
    if (!callback) return;
    Orv_GuardedCall([&] { callback(obj); }, Orv_Caught::AsObject, "GetObjAsset " + key + " callback: ");
  });
}

// Every new instance is counted and recorded here. The weak pointer beside the key lets
// FindInstance tell this object from a later one at the same address, without keeping it alive.
GameObjectPtr Orv_Mod_Gobj::MakeInstance(const std::string& key, const GameObjectPtr& original) {
  GameObjectPtr inst = GameObject::Instantiate(*original, nullptr);
  inst->SetName(original->name());
  m_AssetInstanceCountMap[key] += 1;
  m_AssetInstanceKeyMap[inst.get()] = {key, inst};
  return inst;
}

// Returns end() for objects this module did not make, so recycling or releasing a foreign object
// does nothing.
std::map<const GameObject*, Orv_Mod_Gobj::InstanceKey>::iterator Orv_Mod_Gobj::FindInstance(
    const GameObjectPtr& obj) {
  auto it = m_AssetInstanceKeyMap.find(obj.get());
  if (it == m_AssetInstanceKeyMap.end()) return it;
  if (it->second.object.lock() != obj) {
    // The instance it recorded is gone and another object took its address.
    m_AssetInstanceCountMap[it->second.key] -= 1;
    // The stale record is dropped together with its share of the count; otherwise the count would
    // stay above zero and ReleaseAsset would keep refusing the template.
    m_AssetInstanceKeyMap.erase(it);
    return m_AssetInstanceKeyMap.end();
  }
  return it;
}

engine::Async<GameObjectPtr> Orv_Mod_Gobj::GetAssetInstanceAsync(const std::string& key) {
  auto done = std::make_shared<engine::AsyncSource<GameObjectPtr>>();
  engine::Tasks::Start(CoGetAssetInstance(key, done));
  return done->GetAsync();
}

// Recycled instances are handed out oldest first, without touching the count, because they were
// never taken off it. They come out as they were put in: this code neither reactivates them nor
// gives them a new parent.
engine::Task Orv_Mod_Gobj::CoGetAssetInstance(std::string key,
                                              std::shared_ptr<engine::AsyncSource<GameObjectPtr>> done) {
  if (auto it = m_AssetInstanceMap.find(key); it != m_AssetInstanceMap.end() && it->second) {
    auto& queue = *it->second;
    while (!queue.empty()) {
      GameObjectPtr obj = queue.front();
      queue.pop_front();
      // A recycled instance destroyed by someone else is dropped, not handed out.
      if (obj && !obj->IsDestroying()) {
        done->SetResult(obj);
        co_return;
      }
      // A destroyed instance will not come back through ReleaseAssetInstance, so its count is
      // taken off here, and only if its record still existed.
      if (obj && m_AssetInstanceKeyMap.erase(obj.get())) m_AssetInstanceCountMap[key] -= 1;
    }
  }
  GameObjectPtr original = HasCache(key) ? m_ObjAssetsMap[key] : nullptr;
  // Joins a load of this key already under way, or starts one.
  if (!original) original = co_await GetObjAssetAsync(key);
  if (!original) {
    ResLog("CoGetAssetInstance " + key + " is null");
    done->SetResult(nullptr);
    co_return;
  }
  done->SetResult(MakeInstance(key, original));
}

engine::Async<GameObjectPtr> Orv_Mod_Gobj::GetAssetInstance(const std::string& key,
                                                            Orv_GameObjectCallback callback) {
  auto async = GetAssetInstanceAsync(key);
  if (callback)
    async.Then([callback, key](const GameObjectPtr& obj) {
      Orv_GuardedCall([&] { callback(obj); }, Orv_Caught::AsObject,
                      "GetAssetInstance " + key + " callback: ");
    });
  return async;
}

// Never loads: without a recycled instance the template must already be cached, otherwise the
// result is null.
GameObjectPtr Orv_Mod_Gobj::GetAssetInstanceSync(const std::string& key) {
  if (auto it = m_AssetInstanceMap.find(key); it != m_AssetInstanceMap.end() && it->second) {
    auto& queue = *it->second;
    while (!queue.empty()) {
      GameObjectPtr obj = queue.front();
      queue.pop_front();
      if (obj && !obj->IsDestroying()) return obj;
      if (obj && m_AssetInstanceKeyMap.erase(obj.get())) m_AssetInstanceCountMap[key] -= 1;
    }
  }
  if (!HasCache(key)) {
    ResLog("GetAssetInstanceSync " + key + " is not preload");
    return nullptr;
  }
  return MakeInstance(key, m_ObjAssetsMap[key]);
}

// Recycling keeps both the record and the count, so a template stays loaded while instances wait
// in the queue. With 2 instances made and 1 recycled, the count is still 2.
void Orv_Mod_Gobj::RecycleSceneObject(const GameObjectPtr& obj) {
  if (!obj) return;
  auto it = FindInstance(obj);
  if (it == m_AssetInstanceKeyMap.end()) return;
  if (m_SceneObjectCacheRoot) obj->transform()->SetParent(m_SceneObjectCacheRoot, false);
  obj->SetActive(false);
  auto& queue = m_AssetInstanceMap[it->second.key];
  if (!queue) queue = std::make_shared<std::deque<GameObjectPtr>>();
  // Recycling one instance twice would hand it out twice.
  for (const auto& q : *queue)
    if (q == obj) return;
  queue->push_back(obj);
}

// Destroys an instance for good, whether in use or recycled. With a count of 2, the first release
// leaves 1 and the template stays; the second reaches 0 and passes the key to ReleaseAsset.
void Orv_Mod_Gobj::ReleaseAssetInstance(const GameObjectPtr& obj) {
  if (!obj) return;
  auto it = FindInstance(obj);
  if (it == m_AssetInstanceKeyMap.end()) return;
  // Copied because erasing the record destroys the string it holds.
  const std::string key = it->second.key;
  m_AssetInstanceKeyMap.erase(it);
  // A recycled instance must leave the queue before it is destroyed, or a later request would meet
  // it there.
  if (auto q = m_AssetInstanceMap.find(key); q != m_AssetInstanceMap.end() && q->second)
    std::erase(*q->second, obj);
  GameObject::Destroy(obj.get());
  int32_t& count = m_AssetInstanceCountMap[key];
  count -= 1;
  if (count <= 0) ReleaseAsset(key);
}

void Orv_Mod_Gobj::ReleaseAsset(const std::string& key) {
  if (auto it = m_AssetInstanceCountMap.find(key); it != m_AssetInstanceCountMap.end() && it->second > 0) {
    ResLog(key + " instance count > 0");
    return;
  }
  // Templates the scene module lists as preloaded stay cached even with no instances.
  if (Orv::Scene && Orv::Scene->IsScenePreLoadObj(key)) return;
  auto it = m_ObjAssetsMap.find(key);
  if (it == m_ObjAssetsMap.end() || !it->second) return;
  it->second = nullptr;
  if (auto src = m_TemplateSources.find(key); src != m_TemplateSources.end()) {
    Res::AddressMgr::Instance().ReleaseRes(src->second);
    m_TemplateSources.erase(src);
  }
}

void Orv_Mod_Gobj::ClearAllCache(const std::map<std::string, bool>& donts) {
  // Walk copies: releasing changes the maps.
  std::vector<std::string> keys;
  for (const auto& [key, queue] : m_AssetInstanceMap)
    if (donts.empty() || donts.count(key)) keys.push_back(key);
  for (const auto& key : keys) {
    auto queue = m_AssetInstanceMap[key];
    // The queue is detached first, so ReleaseAssetInstance finds no queue for this key and skips
    // its search.
    m_AssetInstanceMap[key] = nullptr;
    if (!queue) continue;
    for (auto& obj : std::deque<GameObjectPtr>(*queue)) ReleaseAssetInstance(obj);
  }
  std::vector<std::string> all;
  for (const auto& [key, proto] : m_ObjAssetsMap) all.push_back(key);
  // Covers every cached key, including templates that never had an instance; ReleaseAsset itself
  // refuses those still in use.
  for (const auto& key : all) ReleaseAsset(key);
}

// Counts recycled instances as well: 3 made and 1 recycled gives 3 here and 1 from RecycledCount.
int Orv_Mod_Gobj::InstanceCount(const std::string& key) const {
  auto it = m_AssetInstanceCountMap.find(key);
  return it == m_AssetInstanceCountMap.end() ? 0 : it->second;
}

size_t Orv_Mod_Gobj::RecycledCount(const std::string& key) const {
  auto it = m_AssetInstanceMap.find(key);
  return it == m_AssetInstanceMap.end() || !it->second ? 0 : it->second->size();
}

}  // namespace Orv_Runtime::Orv_Space_Res
