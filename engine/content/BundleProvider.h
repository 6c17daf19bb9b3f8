#pragma once
// The catalog asks a bundle provider for every bundle an asset needs. The provider decides
// where the bundle comes from (a file of the application, a cache, a download) and hands
// back a resource that owns the opened bundle.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/content/BundleArchive.h"
#include "engine/content/ContentOperation.h"
#include "engine/content/ResourceLocation.h"

namespace engine {

class ContentCatalog;

class IBundleResource {
 public:
  virtual ~IBundleResource() = default;
  // The opened bundle, or null when none is loaded.
  virtual const BundleArchive* GetContentBundle() = 0;
  // Closes the bundle; called once when no asset needs it any more.
  virtual void Unload() = 0;
};

struct BundleRequestState;

// One request of the catalog to a provider. Copies share the request.
class ProvideHandle {
 public:
  ProvideHandle() = default;
  const ResourceLocation& Location() const;
  // The location's internal id after the catalog's transform hook.
  std::string TransformedInternalId() const;
  // The packed content folder the catalog was initialised from.
  const std::string& RuntimePath() const;
  const ContentCatalog& Catalog() const;
  void SetProgressCallback(std::function<float()> cb);
  void SetDownloadProgressCallback(std::function<DownloadStatus()> cb);
  void SetWaitForCompletionCallback(std::function<bool()> cb);
  // Ends the request; later calls are ignored. A failure needs a message.
  void Complete(std::shared_ptr<IBundleResource> resource, bool ok, const std::string& error = {});
  bool IsCompleted() const;

 private:
  friend class ContentCatalog;
  explicit ProvideHandle(std::shared_ptr<BundleRequestState> s) : m_State(std::move(s)) {}
  std::shared_ptr<BundleRequestState> m_State;
};

class IBundleProvider {
 public:
  virtual ~IBundleProvider() = default;
  virtual void Provide(ProvideHandle handle) = 0;
  // Gives back a bundle resource (null when the bundle had failed to load).
  virtual void Release(const ResourceLocation* location, std::shared_ptr<IBundleResource> resource) = 0;
  // Bytes that must be downloaded before the bundle can load (0 when it is local).
  virtual int64_t ComputeSize(const ResourceLocation& location, const ContentCatalog& catalog) const {
    return 0;
  }
};

// A bundle opened from a file, or from bytes already in memory.
class FileBundleResource : public IBundleResource {
 public:
  explicit FileBundleResource(std::unique_ptr<BundleArchive> archive) : m_Archive(std::move(archive)) {}
  const BundleArchive* GetContentBundle() override { return m_Archive.get(); }
  void Unload() override { m_Archive.reset(); }

 private:
  std::unique_ptr<BundleArchive> m_Archive;
};

// The engine's own provider: every bundle is a local file at its transformed internal id.
class LocalBundleProvider : public IBundleProvider {
 public:
  void Provide(ProvideHandle handle) override;
  void Release(const ResourceLocation* location, std::shared_ptr<IBundleResource> resource) override;
};

}  // namespace engine
