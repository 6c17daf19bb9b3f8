/*
 * Turns a bundle location into an opened archive, using one resource object for each Provide call.
 * BeginOperation tries the sources in a fixed order: a bundle built into the application, the
 * cache, the remote loader, and then a shipped copy. Local sources report to the handle within
 * that call, while a download is finished by the loader calling CompleteDownload or FailDownload.
 * A retry runs BeginOperation again from the top. The remote loader is shared by all resources and
 * must be set before a bundle has to be downloaded.
 */
#include "boot/CustomContentBundleProvider.h"

#include <filesystem>
#include <stdexcept>

#include "boot/AESTool.h"
#include "boot/BundleMgr.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Console.h"

namespace {
CustomContentBundleResource::RemoteLoader g_RemoteLoader;

// Replaces each "{i}" with args[i], so "{0}/{1}" with "a" and "b" gives "a/b". The search resumes
// behind the inserted text; otherwise an argument containing its own tag would loop forever.
std::string Format(std::string text, const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string tag = "{" + std::to_string(i) + "}";
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + args[i].size()))
      text.replace(at, tag.size(), args[i]);
  }
  return text;
}
}  // namespace

// The key is derived once, on the first call. A failure is caught and kept as an empty string, so
// callers see no exception and later calls do not try again.
const std::string& CustomContentBundleResource::KEY() {
  static const std::string key = [] {
    try {
      return AESTool::GenContentBundleSecretKey();
    } catch (const std::exception&) {
      return std::string();
    }
  }();
  return key;
}

void CustomContentBundleResource::SetRemoteLoader(RemoteLoader loader) { g_RemoteLoader = std::move(loader); }
bool CustomContentBundleResource::HasRemoteLoader() { return static_cast<bool>(g_RemoteLoader); }

void CustomContentBundleResource::Start(engine::ProvideHandle provideHandle) {
  m_ProvideHandle = provideHandle;
  m_Options = MyContentBundleRequestOptions::FromLocation(m_ProvideHandle.Location());
  // The callbacks hold weak pointers so that they do not keep the resource alive; once it is gone
  // they answer with zero progress or false. shared_from_this requires the object to be owned by a
  // shared_ptr already, as Provide arranges.
  std::weak_ptr<CustomContentBundleResource> weak = shared_from_this();
  m_ProvideHandle.SetProgressCallback([weak] {
    auto self = weak.lock();
    return self ? self->PercentComplete() : 0.f;
  });
  m_ProvideHandle.SetDownloadProgressCallback([weak] {
    auto self = weak.lock();
    return self ? self->GetDownloadStatus() : engine::DownloadStatus{};
  });
  m_ProvideHandle.SetWaitForCompletionCallback([weak] {
    auto self = weak.lock();
    return self && self->m_Completed;
  });
  BeginOperation();
}

void CustomContentBundleResource::BeginOperation() {
  const std::string path = m_ProvideHandle.TransformedInternalId();
  m_Name = engine::FileNameOf(path);
  BundleMgr& mgr = BundleMgr::Instance();
  const uint32_t crc = m_Options.m_Crc;
  // A built-in bundle is final: if it fails to open, the error is reported and neither the cache
  // nor the network is tried.
  if (mgr.CheckIsBuildInBundle(m_Name)) {
    const engine::ContentCatalog& catalog = m_ProvideHandle.Catalog();
    const std::string local = catalog.RuntimePath() + "/" + catalog.Data().PlatformFolder + "/" + m_Name;
    engine::Console::Info("LoadOne:" + local);
    std::string error;
    auto bundle = engine::BundleArchive::FromFile(local, crc, error);
    CompleteBundleLoad(std::move(bundle), error);
    return;
  }
  if (mgr.IsBundleCache(m_Name)) {
    const std::string cached = mgr.GetBundleCachePath() + "/" + m_Name;
    engine::Console::Info("LoadTwo:" + cached);
    std::string error;
    // A cached file is always checked: a disk or a crash may have damaged it since.
    auto bundle = engine::BundleArchive::FromFile(cached, crc, error);
    // A size of zero or less in the options means that no size is known, and this check is
    // skipped.
    if (bundle && m_Options.m_BundleSize > 0 && int64_t(bundle->SizeInBytes()) != m_Options.m_BundleSize) {
      error = "bundle \"" + cached + "\" has " + std::to_string(bundle->SizeInBytes()) +
              " bytes instead of " + std::to_string(m_Options.m_BundleSize);
      bundle.reset();
    }
    if (bundle) {
      CompleteBundleLoad(std::move(bundle), error);
      return;
    }
    // Damaged: it is moved aside and fetched again (or taken from the application below).
    engine::Console::Warning("cached " + error + "; it is moved aside");
    // This must come before the download below, so that a retry does not pick up the same damaged
    // file.
    mgr.MoveAside(m_Name);
  }
  if ((path.rfind("http://", 0) == 0 || path.rfind("https://", 0) == 0) && g_RemoteLoader &&
      BundleMgr::IsPlainFileName(m_Name)) {
    engine::Console::Info("DownloadThree：" + path);
    m_RemoteUrl = path;
    m_BytesToDownload = m_Options.m_BundleSize;
    m_DownloadedBytes = 0;
    // The loader gets a shared pointer because Provide keeps none and the callbacks hold only weak
    // ones. It has to hold on to it until it reports the result.
    g_RemoteLoader(shared_from_this(), path);
    return;
  }
  // The application's own copy of the same version, when it ships one.
  const engine::ContentCatalog& catalog = m_ProvideHandle.Catalog();
  // Reached when the path is no web address, no loader is set or the name is not a plain file
  // name; in the last case the test below fails too and the request ends with an error.
  const std::string shipped = catalog.RuntimePath() + "/" + catalog.Data().PlatformFolder + "/" + m_Name;
  std::error_code ec;
  if (BundleMgr::IsPlainFileName(m_Name) && std::filesystem::is_regular_file(shipped, ec)) {
    engine::Console::Info("LoadOne:" + shipped);
    std::string error;
    auto bundle = engine::BundleArchive::FromFile(shipped, crc, error);
    CompleteBundleLoad(std::move(bundle), error);
    return;
  }
  m_Completed = true;
  m_ProvideHandle.Complete(nullptr, false, Format("Invalid path in ContentBundleProvider: '{0}'.", {path}));
}

// Checks the size first, then opens the archive with its CRC. Either failure goes through
// FailDownload and so may start another attempt. A result arriving after completion is ignored.
void CustomContentBundleResource::CompleteDownload(std::vector<uint8_t> bytes) {
  if (m_Completed) return;
  if (m_Options.m_BundleSize > 0 && int64_t(bytes.size()) != m_Options.m_BundleSize) {
    FailDownload("size " + std::to_string(bytes.size()) + " instead of " +
                 std::to_string(m_Options.m_BundleSize));
    return;
  }
  std::string error;
  auto bundle = engine::BundleArchive::FromBytes(bytes, m_Name, m_Options.m_Crc, error);
  if (!bundle) {
    FailDownload(error);
    return;
  }
  m_DownloadedBytes = int64_t(bytes.size());
  // Only bytes that opened as a bundle reach the cache. Caching comes before the move, which
  // empties the vector.
  BundleMgr::Instance().CacheBundle(m_Name, bytes);
  m_downloadHandler = std::move(bytes);
  CompleteBundleLoad(std::move(bundle), {});
}

// Starts over while retries remain: with m_RetryCount at 3 and m_Retries at 0, three more attempts
// follow the first before the error is reported. BeginOperation also resets the downloaded byte
// count.
void CustomContentBundleResource::FailDownload(const std::string& error) {
  if (m_Completed) return;
  if (m_Retries < m_Options.m_RetryCount) {
    m_Retries++;
    engine::Console::Warning(
        Format("Web request {0} failed with error '{1}', retrying ({2}/{3})...",
               {m_RemoteUrl, error, std::to_string(m_Retries), std::to_string(m_Options.m_RetryCount)}));
    BeginOperation();
    return;
  }
  m_Completed = true;
  m_ProvideHandle.Complete(
      nullptr, false,
      Format("RemoteContentBundleProvider unable to load from url {0}, result='{1}'.", {m_RemoteUrl, error}));
}

void CustomContentBundleResource::SetDownloadProgress(int64_t downloaded, int64_t total) {
  m_DownloadedBytes = downloaded;
  // An unknown total leaves the size from the options in place.
  if (total > 0) m_BytesToDownload = total;
}

void CustomContentBundleResource::CompleteBundleLoad(std::unique_ptr<engine::BundleArchive> bundle,
                                                     const std::string& error) {
  m_ContentBundle = std::move(bundle);
  // Set before the handle is told, so that the wait and progress callbacks already see the
  // finished state if they are asked during Complete.
  m_Completed = true;
  if (m_ContentBundle)
    m_ProvideHandle.Complete(shared_from_this(), true);
  else
    m_ProvideHandle.Complete(nullptr, false, error);
}

// Reopens the archive from the downloaded bytes if it is not held. Bundles loaded from a file
// leave no such bytes, so after Unload the result is null, as it is for downloaded ones, whose
// bytes are cleared too.
const engine::BundleArchive* CustomContentBundleResource::GetContentBundle() {
  if (!m_ContentBundle && !m_downloadHandler.empty()) {
    std::string error;
    m_ContentBundle = engine::BundleArchive::FromBytes(m_downloadHandler, m_Name, 0, error);
  }
  return m_ContentBundle.get();
}

// A finished request reports 1 even when it failed. Before that, 300 of 1200 bytes give 0.25, and
// an unknown total gives 0 instead of a division by zero.
float CustomContentBundleResource::PercentComplete() const {
  if (m_Completed) return 1.f;
  return m_BytesToDownload > 0 ? float(double(m_DownloadedBytes) / double(m_BytesToDownload)) : 0.f;
}

engine::DownloadStatus CustomContentBundleResource::GetDownloadStatus() const {
  engine::DownloadStatus s;
  s.TotalBytes = m_BytesToDownload;
  s.DownloadedBytes = m_DownloadedBytes;
  s.IsDone = m_Completed;
  return s;
}

void CustomContentBundleResource::Unload() {
  m_ContentBundle.reset();
  m_downloadHandler.clear();
  m_downloadHandler.shrink_to_fit();
}

void CustomContentBundleProvider::Provide(engine::ProvideHandle providerInterface) {
  // The bundle key (CustomContentBundleResource::KEY) is derived on first use: plain bundles
  // never need it.
  std::make_shared<CustomContentBundleResource>()->Start(providerInterface);
}

void CustomContentBundleProvider::Release(const engine::ResourceLocation* location,
                                          std::shared_ptr<engine::IBundleResource> asset) {
  if (!location) throw std::invalid_argument("location");
  // A failed load completes with a null resource, so null is tolerated here with a warning,
  // whereas a missing location throws.
  if (!asset) {
    engine::Console::Warning(
        Format("Releasing null asset bundle from location {0}.  This is an indication that the bundle failed "
               "to load.",
               {location->PrimaryKey}));
    return;
  }
  asset->Unload();
}

int64_t CustomContentBundleProvider::ComputeSize(const engine::ResourceLocation& location,
                                                 const engine::ContentCatalog& catalog) const {
  return MyContentBundleRequestOptions::FromLocation(location).ComputeSize(location, catalog);
}
