#pragma once
// The bundle provider of the game: each bundle is read from the application (when the
// built-in list names it), from the bundle cache (when a cached file of that name exists),
// or downloaded from the remote store and then cached. Bundles are used as delivered.
//
// The download itself is a pluggable step (SetRemoteLoader): it fetches the bytes and hands
// them back through CompleteDownload / FailDownload; without one, a remote bundle fails
// with the provider's "Invalid path" error.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/MyContentBundleRequestOptions.h"
#include "engine/content/BundleProvider.h"

class CustomContentBundleResource : public engine::IBundleResource,
                                    public std::enable_shared_from_this<CustomContentBundleResource> {
 public:
  // The content bundle key, derived once from the crypto settings; nothing uses it because
  // bundles are plain (empty when the settings are missing).
  static const std::string& KEY();

  void Start(engine::ProvideHandle provideHandle);
  const engine::BundleArchive* GetContentBundle() override;
  float PercentComplete() const;
  engine::DownloadStatus GetDownloadStatus() const;
  void Unload() override;

  // --- the download step
  using RemoteLoader = std::function<void(const std::shared_ptr<CustomContentBundleResource>& resource,
                                          const std::string& url)>;
  static void SetRemoteLoader(RemoteLoader loader);
  static bool HasRemoteLoader();
  // A finished download: the bytes are checked (CRC and size of the options), cached with
  // BundleMgr.CacheBundle and loaded from memory. A bundle that fails the check is neither
  // cached nor loaded: it counts as a failed download (and is retried like one).
  void CompleteDownload(std::vector<uint8_t> bytes);
  // A failed download: retried while m_Retries < m_RetryCount, else the request fails with
  // "RemoteContentBundleProvider unable to load from url {0}, result='{1}'.".
  void FailDownload(const std::string& error);
  void SetDownloadProgress(int64_t downloaded, int64_t total);
  // Starts over from the choice of source (used for retries).
  void BeginOperation();

  const MyContentBundleRequestOptions& Options() const { return m_Options; }
  const engine::ProvideHandle& ProvideHandle() const { return m_ProvideHandle; }
  const std::string& RemoteUrl() const { return m_RemoteUrl; }
  int Retries() const { return m_Retries; }

 private:
  void CompleteBundleLoad(std::unique_ptr<engine::BundleArchive> bundle, const std::string& error);

  std::unique_ptr<engine::BundleArchive> m_ContentBundle;
  std::vector<uint8_t> m_downloadHandler;
  engine::ProvideHandle m_ProvideHandle;
  MyContentBundleRequestOptions m_Options;
  int m_Retries = 0;
  int64_t m_BytesToDownload = 0;
  int64_t m_DownloadedBytes = 0;
  bool m_Completed = false;
  std::string m_RemoteUrl;
  std::string m_Name;
};

class CustomContentBundleProvider : public engine::IBundleProvider {
 public:
  void Provide(engine::ProvideHandle providerInterface) override;
  // Throws std::invalid_argument("location") for a null location.
  void Release(const engine::ResourceLocation* location,
               std::shared_ptr<engine::IBundleResource> asset) override;
  int64_t ComputeSize(const engine::ResourceLocation& location,
                      const engine::ContentCatalog& catalog) const override;
};
