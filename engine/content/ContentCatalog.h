#pragma once
// The engine's content catalog: resolves keys and labels to locations, loads assets from
// bundles asynchronously (one load per key and type at a time), counts references and
// unloads assets and bundles nobody holds. Bundles come from a pluggable provider; internal
// ids pass through a pluggable transform. Everything runs on the main thread: operations
// complete inside Update(), which the host calls once per frame.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/BundleProvider.h"
#include "engine/content/CatalogData.h"
#include "engine/content/ContentOperation.h"
#include "engine/content/ResourceLocation.h"

namespace engine {

enum class MergeMode { UseFirst, Union, Intersection };

// Remote catalog check and download; the network layer plugs one in.
class IRemoteCatalog {
 public:
  virtual ~IRemoteCatalog() = default;
  using CheckDone = std::function<void(bool ok, std::vector<std::string> catalogs, std::string error)>;
  using UpdateDone = std::function<void(bool ok, std::string error)>;
  virtual void CheckForUpdates(ContentCatalog& catalog, CheckDone done) = 0;
  virtual void UpdateCatalogs(ContentCatalog& catalog, const std::vector<std::string>& catalogs,
                              UpdateDone done) = 0;
};

class ContentCatalog {
 public:
  // The process-wide catalog; its Update runs in the host's pre-update phase.
  static ContentCatalog& Instance();
  ContentCatalog();
  ~ContentCatalog();
  ContentCatalog(const ContentCatalog&) = delete;
  ContentCatalog& operator=(const ContentCatalog&) = delete;

  // Reads "<contentDir>/catalog.json". An empty dir means the application's content path.
  ContentHandle InitializeAsync(std::string contentDir = {});
  bool IsInitialized() const { return m_Initialized; }
  // Replaces the locations (a freshly downloaded catalog); loaded assets stay loaded.
  void ApplyCatalog(const CatalogData& data, const std::string& runtimePath);
  const std::string& RuntimePath() const { return m_RuntimePath; }
  const CatalogData& Data() const { return m_Data; }
  // The folder where the catalog keeps catalogs it downloads (below the data directory).
  static constexpr const char* kCatalogCacheFolder = "com.quillet.content";

  // Null restores the local file provider.
  void SetBundleProvider(std::shared_ptr<IBundleProvider> provider);
  IBundleProvider& BundleProvider() const { return *m_Provider; }
  using IdTransform = std::function<std::string(const ResourceLocation&)>;
  void SetInternalIdTransform(IdTransform transform) { m_IdTransform = std::move(transform); }
  const IdTransform& InternalIdTransform() const { return m_IdTransform; }
  std::string TransformInternalId(const ResourceLocation& location) const;

  // Locations of assets whose key or label is among `keys` and whose type serves `type`.
  std::vector<LocationPtr> Locate(const std::vector<std::string>& keys, MergeMode mode,
                                  AssetType type = AssetType::Any) const;
  LocationPtr FindBundleLocation(const std::string& bundleName) const;

  // Result: LocationList (possibly empty).
  ContentHandle LoadResourceLocationsAsync(std::vector<std::string> keys, MergeMode mode,
                                           AssetType type = AssetType::Any);
  // Result: the asset. A key may also be a label (its first location is loaded).
  ContentHandle LoadAssetAsync(const std::string& key, AssetType type = AssetType::Any);
  ContentHandle LoadAssetAsync(const LocationPtr& location, AssetType type = AssetType::Any);
  // Result: AssetList in location order. Assets that fail are left out of the list and
  // named in Error(); the operation fails only when no location matches.
  ContentHandle LoadAssetsAsync(std::vector<std::string> keys, MergeMode mode,
                                AssetType type = AssetType::Any);
  ContentHandle LoadAssetsAsync(std::vector<LocationPtr> locations, AssetType type = AssetType::Any);
  // Result: Int64Value, the bytes to download for the bundles of those keys.
  ContentHandle GetDownloadSizeAsync(std::vector<std::string> keys);
  int64_t GetDownloadSize(const std::vector<LocationPtr>& locations) const;
  // Loads (and so downloads and caches) every bundle the locations need and holds them
  // until the handle is released.
  ContentHandle DownloadDependenciesAsync(std::vector<LocationPtr> locations);

  void SetRemoteCatalog(std::shared_ptr<IRemoteCatalog> remote) { m_Remote = std::move(remote); }
  void SetRemoteCatalogLocation(std::string url) { m_RemoteCatalogLocation = std::move(url); }
  const std::string& RemoteCatalogLocation() const { return m_RemoteCatalogLocation; }
  // Result: StringList of catalogs with updates (empty without a remote catalog).
  ContentHandle CheckForCatalogUpdates();
  ContentHandle UpdateCatalogs(std::vector<std::string> catalogs);

  // Gives back what the operation holds (its assets or bundles). A second release of the
  // same handle is reported and ignored.
  void Release(const ContentHandle& handle);
  // Drops one reference of an asset this catalog loaded; false when it did not load it.
  bool ReleaseAsset(const Asset* asset);

  int RefCount(const std::string& key, AssetType type = AssetType::Any) const;
  // Whether a bundle is open for an asset that holds it (idle bundles do not count).
  bool IsBundleLoaded(const std::string& bundleName) const;
  size_t LoadedBundleCount() const;

  // Bundles nobody holds stay open, most recently used first, while their bytes fit this
  // budget: a sound played again does not reopen (and re-check) its bundle. 0 closes every
  // bundle as soon as nobody holds it.
  void SetIdleBundleBudget(size_t bytes);
  size_t IdleBundleBytes() const { return m_IdleBytes; }
  size_t IdleBundleCount() const { return m_Idle.size(); }
  // Closes every idle bundle.
  void CloseIdleBundles();
  size_t PendingOperationCount() const { return m_Jobs.size(); }

  // A custom operation: `step` runs once per update (first in the next one) until it
  // returns true; it ends the operation with CompleteOperation.
  ContentHandle StartOperation(std::string name, std::function<bool(ContentOperation&)> step) {
    return AddJob(NewOp(std::move(name)), std::move(step));
  }
  void CompleteOperation(ContentOperation& op, OpStatus status, std::shared_ptr<ContentObject> result,
                         std::string error = {}) {
    Finish(op, status, std::move(result), std::move(error));
  }

  // Advances every running operation. Called once per frame by the host.
  void Update();
  // Drops everything: locations, loaded assets, bundles and running operations.
  void Reset();

 private:
  struct AssetEntry;
  struct BundleSlot;
  struct Job;
  friend class ContentOperation;
  friend class ProvideHandle;

  std::shared_ptr<ContentOperation> NewOp(std::string name);
  ContentHandle AddJob(std::shared_ptr<ContentOperation> op, std::function<bool(ContentOperation&)> step);
  void Finish(ContentOperation& op, OpStatus status, std::shared_ptr<ContentObject> result,
              std::string error);
  void QueueLateCallback(std::shared_ptr<ContentOperation> op, std::function<void(ContentOperation&)> cb);

  std::shared_ptr<AssetEntry> AcquireEntry(const LocationPtr& location, AssetType type);
  void AdvanceEntry(const std::shared_ptr<AssetEntry>& entry);
  void DropEntryRef(std::shared_ptr<AssetEntry> entry);
  void UnloadEntry(std::shared_ptr<AssetEntry> entry);
  std::shared_ptr<BundleSlot> AcquireBundle(const LocationPtr& location);
  void ReleaseBundle(const std::shared_ptr<BundleSlot>& slot);
  void CloseBundle(const std::shared_ptr<BundleSlot>& slot);
  void TrimIdle(size_t budget);
  void SweepUnused();

  CatalogData m_Data;
  std::string m_RuntimePath;
  bool m_Initialized = false;
  std::vector<LocationPtr> m_AssetLocations;
  std::unordered_map<std::string, std::vector<LocationPtr>> m_ByKey;
  std::unordered_map<std::string, std::vector<LocationPtr>> m_ByLabel;
  std::unordered_map<std::string, LocationPtr> m_Bundles;

  std::shared_ptr<IBundleProvider> m_Provider;
  IdTransform m_IdTransform;
  std::shared_ptr<IRemoteCatalog> m_Remote;
  std::string m_RemoteCatalogLocation;

  std::map<std::pair<std::string, AssetType>, std::shared_ptr<AssetEntry>> m_Entries;
  std::unordered_map<const Asset*, std::shared_ptr<AssetEntry>> m_ByAsset;
  std::unordered_map<std::string, std::shared_ptr<BundleSlot>> m_LoadedBundles;
  std::list<std::shared_ptr<BundleSlot>> m_Idle;  // most recently used first
  size_t m_IdleBytes = 0;
  size_t m_IdleBudget = size_t(1) << 20;
  std::vector<std::unique_ptr<Job>> m_Jobs;
  std::vector<std::pair<std::shared_ptr<ContentOperation>, std::function<void(ContentOperation&)>>> m_Late;
  bool m_Updating = false;
  int m_HookId = 0;
};

}  // namespace engine
