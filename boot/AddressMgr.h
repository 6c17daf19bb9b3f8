#pragma once
// The single entry for loading and releasing content by key, key list or label, for
// loading scenes and for the remote update operations. Every asynchronous call returns a
// pooled Orv_AddressOpInfo. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boot/Orv_AddressOpInfo.h"
#include "engine/content/ContentCatalog.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/net/RemoteCatalog.h"

namespace Res {

class AddressMgr : public engine::Component {
 public:
  using Callback = Orv_AddressOpInfo::Callback;
  using OpInfo = std::shared_ptr<Orv_AddressOpInfo>;

  // On first use: a new scene object that survives scene changes, carrying the component.
  static AddressMgr& Instance();
  static AddressMgr* instance;

  // Null means "no list" (a failed query); an empty list is a list without locations.
  std::shared_ptr<std::vector<engine::LocationPtr>> contentList =
      std::make_shared<std::vector<engine::LocationPtr>>();
  std::string remoteUrl;
  // The store's catalog access installed by SetDownloadResUrl (null before).
  std::shared_ptr<engine::HttpRemoteCatalog> remoteCatalog;

  void Init(std::function<void()> finish);
  // Installs the game's bundle provider, initialises the catalog from the content folder,
  // waits for it and calls finish (also when it failed: the error is logged).
  engine::Task DoInit(std::function<void()> finish);

  OpInfo LoadSingleResAsync(const std::string& address, bool autoRelease, Callback callback,
                            engine::AssetType type = engine::AssetType::Any);
  OpInfo LoadMutilResAsync(const std::vector<std::string>& addresss, bool autoRelease, Callback callback,
                           engine::AssetType type = engine::AssetType::Any);
  OpInfo LoadSceneAsync(const std::string& address, engine::LoadSceneMode mode);
  OpInfo UnLoadSceneAsync(const std::shared_ptr<engine::SceneInstance>& sceneInstance);
  // Gives one loaded asset back to the catalog.
  void ReleaseRes(const std::shared_ptr<engine::ContentObject>& obj);
  void ReleaseRes(const engine::ContentObject* obj);
  void ReleaseByHandle(const engine::ContentHandle& handle);

  engine::ContentHandle GetResourceLocationsByLabel(const std::string& label);
  void GetResourceLocationsByLabel(const std::string& lable,
                                   std::function<void(const std::vector<std::string>&)> callback);
  // Loads every text of the label and hands the callback a map key -> text (first wins).
  void LoadAllTextResByLabel(const std::string& label,
                             std::function<void(const std::map<std::string, std::string>&)> callback);

  // --- remote store
  void SetDownloadResUrl(const std::string& url);
  std::string TransformInternalId(const std::string& internalId) const;
  OpInfo CheckCatalogUpdate();
  OpInfo DownloadCatalogs(const std::vector<std::string>& catlogs);
  OpInfo GetContentListByLabel(const std::string& label);
  // Narrows contentList to the bundles that must be downloaded; their number, or -1.
  int GetNeedUpdateContentList();
  int64_t GetNeedDownloadSize() const;
  OpInfo DownloadBundleAsync();
  void OnGetContentList(const std::shared_ptr<engine::ContentObject>& list);

  static std::string MapToStore(const std::string& storeUrl, const std::string& internalId);

 private:
  engine::Task LocationsTask(std::string label,
                             std::function<void(const std::vector<std::string>&)> callback);
  engine::Task AllTextsTask(std::string label,
                            std::function<void(const std::map<std::string, std::string>&)> callback);
  void OnDestroy() override;
  // Tells whether `instance` still points at a live component, whatever destroyed it.
  static std::weak_ptr<engine::Component> s_Alive;
};

}  // namespace Res
