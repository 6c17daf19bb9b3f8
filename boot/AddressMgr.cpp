/*
 * Starts the content catalog and fronts it for the rest of the program. Load and scene calls start
 * a catalog operation and hand its handle to an Orv_AddressOpInfo; label queries run as coroutines
 * and answer through a callback. Those coroutines release the handles they opened once the
 * callback has returned, and the containers they pass are locals, so a callback must copy what it
 * wants to keep. Handles returned directly to a caller are the caller's to release.
 */
#include "boot/AddressMgr.h"

#include <set>

#include "boot/BundleMgr.h"
#include "boot/CustomContentBundleProvider.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"

namespace Res {

AddressMgr* AddressMgr::instance = nullptr;
std::weak_ptr<engine::Component> AddressMgr::s_Alive;

AddressMgr& AddressMgr::Instance() {
  auto alive = s_Alive.lock();
  // Both tests are needed: the weak pointer still locks while someone holds a reference to a
  // component that is already destroyed.
  if (!alive || alive->IsDestroyed()) {
    auto go = engine::GameObject::Create("AddressMgr");
    engine::GameObject::DontDestroyOnLoad(go.get());
    auto component = go->AddComponent<AddressMgr>();
    instance = component.get();
    s_Alive = component;
  }
  return *instance;
}

void AddressMgr::OnDestroy() {
  // A replacement may have been created before the old component gets this call; the comparison
  // keeps the old one from clearing the new one's pointer.
  if (instance == this) instance = nullptr;
}

void AddressMgr::Init(std::function<void()> finish) {
  engine::Tasks::Start(DoInit(std::move(finish)), gameObject());
}

engine::Task AddressMgr::DoInit(std::function<void()> finish) {
  auto& catalog = engine::ContentCatalog::Instance();
  // The provider goes in before initialisation starts, so the catalog has it from its first bundle
  // on.
  catalog.SetBundleProvider(std::make_shared<CustomContentBundleProvider>());
  auto init = catalog.InitializeAsync();
  co_await init;
  if (init.Status() != engine::OpStatus::Succeeded)
    engine::Console::Error("AddressMgr: the content catalog did not initialise: " + init.Error());
  if (finish) finish();
}

AddressMgr::OpInfo AddressMgr::LoadSingleResAsync(const std::string& address, bool autoRelease,
                                                  Callback callback, engine::AssetType type) {
  auto handle = engine::ContentCatalog::Instance().LoadAssetAsync(address, type);
  return Orv_AddressOpInfo::Create(handle, autoRelease, std::move(callback));
}

AddressMgr::OpInfo AddressMgr::LoadMutilResAsync(const std::vector<std::string>& addresss, bool autoRelease,
                                                 Callback callback, engine::AssetType type) {
  // Union asks for the assets of every key, not only those that all keys share.
  auto handle = engine::ContentCatalog::Instance().LoadAssetsAsync(addresss, engine::MergeMode::Union, type);
  return Orv_AddressOpInfo::Create(handle, autoRelease, std::move(callback));
}

AddressMgr::OpInfo AddressMgr::LoadSceneAsync(const std::string& address, engine::LoadSceneMode mode) {
  auto handle =
      engine::LoadSceneAsync(engine::ContentCatalog::Instance(), address, mode, /*activateOnLoad=*/true,
                             /*priority=*/100);
  // A loaded scene's handle is not auto-released, while UnLoadSceneAsync passes true because its
  // caller has no result to keep.
  return Orv_AddressOpInfo::Create(handle, false, nullptr);
}

AddressMgr::OpInfo AddressMgr::UnLoadSceneAsync(const std::shared_ptr<engine::SceneInstance>& sceneInstance) {
  auto handle = engine::UnloadSceneAsync(engine::ContentCatalog::Instance(), sceneInstance);
  return Orv_AddressOpInfo::Create(handle, true, nullptr);
}

void AddressMgr::ReleaseRes(const std::shared_ptr<engine::ContentObject>& obj) { ReleaseRes(obj.get()); }

// Chooses by the object's dynamic type. Null is ignored, and anything that is neither an asset nor
// an asset list only logs a warning and stays unreleased.
void AddressMgr::ReleaseRes(const engine::ContentObject* obj) {
  if (!obj) return;
  if (auto* asset = dynamic_cast<const engine::Asset*>(obj)) {
    engine::ContentCatalog::Instance().ReleaseAsset(asset);
    return;
  }
  if (auto* list = dynamic_cast<const engine::AssetList*>(obj)) {
    // One release for each entry: an asset listed twice is given back twice.
    for (const auto& a : list->Items) engine::ContentCatalog::Instance().ReleaseAsset(a.get());
    return;
  }
  engine::Console::Warning("AddressMgr: ReleaseRes of an object that is not a loaded asset");
}

void AddressMgr::ReleaseByHandle(const engine::ContentHandle& handle) {
  engine::ContentCatalog::Instance().Release(handle);
}

// The caller owns the returned handle and must pass it to ReleaseByHandle after reading the
// result, as both coroutines below do.
engine::ContentHandle AddressMgr::GetResourceLocationsByLabel(const std::string& label) {
  return engine::ContentCatalog::Instance().LoadResourceLocationsAsync({label}, engine::MergeMode::Union);
}

void AddressMgr::GetResourceLocationsByLabel(const std::string& lable,
                                             std::function<void(const std::vector<std::string>&)> callback) {
  engine::Tasks::Start(LocationsTask(lable, std::move(callback)), gameObject());
}

// The label and callback are taken by value because the coroutine outlives the call that started
// it; a reference could dangle after the first co_await.
engine::Task AddressMgr::LocationsTask(std::string label,
                                       std::function<void(const std::vector<std::string>&)> callback) {
  auto handle = GetResourceLocationsByLabel(label);
  co_await handle;
  std::vector<std::string> keys;
  // A query without a list leaves keys empty and the callback still runs, so it cannot tell a
  // failure from a label without matches.
  if (auto list = handle.ResultAs<engine::LocationList>()) {
    keys.reserve(list->Items.size());
    for (const auto& l : list->Items) keys.push_back(l->PrimaryKey);
  }
  if (callback) callback(keys);
  ReleaseByHandle(handle);
}

void AddressMgr::LoadAllTextResByLabel(
    const std::string& label, std::function<void(const std::map<std::string, std::string>&)> callback) {
  engine::Tasks::Start(AllTextsTask(label, std::move(callback)), gameObject());
}

// Works in two stages: the label is resolved to locations, then those locations are loaded as
// texts. The callback runs even when either stage brings nothing, with an empty map.
engine::Task AddressMgr::AllTextsTask(
    std::string label, std::function<void(const std::map<std::string, std::string>&)> callback) {
  auto& catalog = engine::ContentCatalog::Instance();
  auto query = GetResourceLocationsByLabel(label);
  co_await query;
  std::vector<std::string> keys;
  std::vector<engine::LocationPtr> locations;
  if (auto list = query.ResultAs<engine::LocationList>()) {
    // Copied out because the query is released before the load that needs the locations.
    locations = list->Items;
    for (const auto& l : locations) keys.push_back(l->PrimaryKey);
  }
  ReleaseByHandle(query);
  // Loading by location keeps two locations of one key apart.
  auto load = catalog.LoadAssetsAsync(locations, engine::AssetType::Text);
  co_await load;
  std::vector<std::shared_ptr<engine::Asset>> texts;
  if (auto list = load.ResultAs<engine::AssetList>()) texts = list->Items;
  // A mismatch is only logged; the texts that did arrive are still delivered.
  if (locations.size() != texts.size()) engine::Console::Error("检查是否有重复key值的文本资源");
  // Each text goes under the key it was loaded by: pairing by position would move every
  // text after a failed one onto its neighbour's key.
  std::map<std::string, std::string> map;
  // The cast passes over null entries and assets that are not texts. The map holds its own copies
  // of the strings, so it does not depend on the load handle.
  for (const auto& asset : texts)
    if (auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset))
      map.emplace(text->Key(), text->Text());
  if (callback) callback(map);
  ReleaseByHandle(load);
}

}  // namespace Res
