// The remote store operations of AddressMgr: the catalog's own update check, download
// size and bundle download, pointed at the store by SetDownloadResUrl.
#include <set>

#include "boot/AddressMgr.h"
#include "boot/BundleDownload.h"
#include "boot/BundleMgr.h"
#include "engine/core/Console.h"
#include "engine/net/RemoteCatalog.h"

namespace Res {

// Ids that start with "http", which includes https, keep only their file name and move directly
// under storeUrl; with store S, an id ending in "/x/a.bundle" becomes "S/a.bundle". Empty ids and
// local paths come back unchanged.
std::string AddressMgr::MapToStore(const std::string& storeUrl, const std::string& internalId) {
  if (internalId.empty() || internalId.rfind("http", 0) != 0) return internalId;
  return storeUrl + "/" + engine::FileNameOf(internalId);
}

void AddressMgr::SetDownloadResUrl(const std::string& url) {
  engine::Console::Info("SetDownloadResUrl url = " + url);
  // An empty url leaves the store set earlier in force.
  if (url.empty()) return;
  remoteUrl = url;
  auto& catalog = engine::ContentCatalog::Instance();
  // The lambda holds its own copy of url, so assigning remoteUrl alone does not redirect the
  // catalog.
  catalog.SetInternalIdTransform(
      [url](const engine::ResourceLocation& l) { return MapToStore(url, l.InternalId); });
  catalog.SetRemoteCatalogLocation(url + "/catalog_168.hash");
  // The store's catalog is fetched, checked and kept by the network layer.
  remoteCatalog = std::make_shared<engine::HttpRemoteCatalog>();
  // Read once here: a later change of s_StallSeconds reaches the catalog only through another
  // SetDownloadResUrl.
  remoteCatalog->m_StallSeconds = BundleDownload::s_StallSeconds;
  catalog.SetRemoteCatalog(remoteCatalog);
}

// Needs SetDownloadResUrl first; while remoteUrl is empty, an http id comes out as "/" plus its
// file name.
std::string AddressMgr::TransformInternalId(const std::string& internalId) const {
  return MapToStore(remoteUrl, internalId);
}

AddressMgr::OpInfo AddressMgr::CheckCatalogUpdate() {
  return Orv_AddressOpInfo::Create(engine::ContentCatalog::Instance().CheckForCatalogUpdates(), true,
                                   nullptr);
}

AddressMgr::OpInfo AddressMgr::DownloadCatalogs(const std::vector<std::string>& catlogs) {
  return Orv_AddressOpInfo::Create(engine::ContentCatalog::Instance().UpdateCatalogs(catlogs), true, nullptr);
}

AddressMgr::OpInfo AddressMgr::GetContentListByLabel(const std::string& label) {
  // Drops the previous label's list at once. Until the operation answers, the list counts as empty
  // and GetNeedUpdateContentList would return 0, so wait for it first.
  contentList = std::make_shared<std::vector<engine::LocationPtr>>();
  auto handle =
      engine::ContentCatalog::Instance().LoadResourceLocationsAsync({label}, engine::MergeMode::Union);
  return Orv_AddressOpInfo::Create(
      handle, false, [this](std::shared_ptr<engine::ContentObject> res) { OnGetContentList(res); });
}

void AddressMgr::OnGetContentList(const std::shared_ptr<engine::ContentObject>& list) {
  auto locations = std::dynamic_pointer_cast<engine::LocationList>(list);
  contentList = locations ? std::make_shared<std::vector<engine::LocationPtr>>(locations->Items) : nullptr;
}

// Replaces the assets' locations in contentList with those of the bundles they depend on. A second
// call would examine the bundles' own dependencies instead, so fetch the list again with
// GetContentListByLabel before repeating it.
int AddressMgr::GetNeedUpdateContentList() {
  if (!contentList) {
    engine::Console::Error("获取所有的ResourceLocation为空");
    return -1;
  }
  BundleMgr& mgr = BundleMgr::Instance();
  if (!mgr.BuildInConfig) {
    engine::Console::Error("获取内置Bundle配置为空");
    return -1;
  }
  const auto& buildIn = mgr.BuildInConfig->BuildInNames;
  auto need = std::make_shared<std::vector<engine::LocationPtr>>();
  for (const auto& loc : *contentList)
    for (const auto& dep : loc->Dependencies) {
      // Without Data there is no size or CRC to check the cache against.
      if (!dep->Data) continue;
      const std::string name = engine::FileNameOf(dep->InternalId);
      if (std::find(buildIn.begin(), buildIn.end(), name) != buildIn.end()) continue;
      // A cached file counts only when it is whole; a damaged one is moved aside.
      if (mgr.CheckCachedBundle(name, dep->Data->BundleSize, dep->Data->Crc) == BundleMgr::CacheState::Sound)
        continue;
      // A bundle needed by several assets is added once for each, and the returned number includes
      // these repeats.
      need->push_back(dep);
    }
  contentList = need;
  return static_cast<int>(need->size());
}

int64_t AddressMgr::GetNeedDownloadSize() const {
  if (!contentList) return 0;
  // Repeats are removed by location object, in list order: three entries for one 5 MB bundle are
  // passed on as one, to count 5 MB and not 15.
  std::vector<engine::LocationPtr> distinct;
  std::set<const engine::ResourceLocation*> seen;
  for (const auto& l : *contentList)
    if (seen.insert(l.get()).second) distinct.push_back(l);
  return engine::ContentCatalog::Instance().GetDownloadSize(distinct);
}

// Downloads what contentList holds at this moment, so GetNeedUpdateContentList should have
// narrowed it before. A null list becomes an empty request.
AddressMgr::OpInfo AddressMgr::DownloadBundleAsync() {
  std::vector<engine::LocationPtr> list = contentList ? *contentList : std::vector<engine::LocationPtr>{};
  return Orv_AddressOpInfo::Create(engine::ContentCatalog::Instance().DownloadDependenciesAsync(list), false,
                                   nullptr);
}

}  // namespace Res
