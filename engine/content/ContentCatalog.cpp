/*
 * Serves assets out of bundles through reference-counted operations that advance once per Update.
 * A request is resolved by key or label to locations, gets an operation, and queues a job whose
 * step runs in Update until it reports that it is finished. Loads of the same location and served
 * type share an asset entry, entries share bundle slots, and a provider fills a slot's request
 * through a ProvideHandle. Release runs the other way: the last reference to an entry unloads its
 * asset and gives back its bundles, which close or wait in a size-limited idle list. No lock
 * guards the shared maps and lists, so calls have to come from the thread that runs Update.
 */
#include "engine/content/ContentCatalog.h"

#include <algorithm>
#include <set>

#include "base/Files.h"
#include "base/Guard.h"
#include "engine/content/AssetFormats.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"

namespace engine {

// ------------------------------------------------------------------ pieces

std::string FileNameOf(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Shared by a bundle slot, which reads it, and the provider's ProvideHandle, which writes it. The
// fields ok, error and resource have a meaning only once completed is set.
struct BundleRequestState {
  ContentCatalog* catalog = nullptr;
  LocationPtr location;
  bool completed = false;
  bool ok = false;
  std::string error;
  std::shared_ptr<IBundleResource> resource;
  std::function<float()> progress;
  std::function<DownloadStatus()> download;
  std::function<bool()> waitForCompletion;
};

const ResourceLocation& ProvideHandle::Location() const { return *m_State->location; }
// Providers should open this id and not the raw InternalId, because the catalog's id transform,
// when one is set, can redirect the bundle here.
std::string ProvideHandle::TransformedInternalId() const {
  return m_State->catalog->TransformInternalId(*m_State->location);
}
const std::string& ProvideHandle::RuntimePath() const { return m_State->catalog->RuntimePath(); }
const ContentCatalog& ProvideHandle::Catalog() const { return *m_State->catalog; }
void ProvideHandle::SetProgressCallback(std::function<float()> cb) { m_State->progress = std::move(cb); }
void ProvideHandle::SetDownloadProgressCallback(std::function<DownloadStatus()> cb) {
  m_State->download = std::move(cb);
}
void ProvideHandle::SetWaitForCompletionCallback(std::function<bool()> cb) {
  m_State->waitForCompletion = std::move(cb);
}
bool ProvideHandle::IsCompleted() const { return m_State && m_State->completed; }
void ProvideHandle::Complete(std::shared_ptr<IBundleResource> resource, bool ok, const std::string& error) {
  // The first completion wins. CloseBundle also sets completed, so an answer that arrives after
  // the slot was closed ends here and its resource is not stored.
  if (!m_State || m_State->completed) return;
  m_State->completed = true;
  // A provider that reports success without a resource, or with one that has no content bundle, is
  // recorded as a failure. Code that sees ok can therefore expect the resource to have been usable
  // when the request completed.
  m_State->ok = ok && resource && resource->GetContentBundle();
  m_State->resource = std::move(resource);
  if (!m_State->ok)
    m_State->error =
        error.empty() ? "bundle \"" + m_State->location->PrimaryKey + "\" failed to load" : error;
}

// Works synchronously: the handle is completed before this returns, so a slot served by this
// provider is already settled when AcquireBundle hands it out.
void LocalBundleProvider::Provide(ProvideHandle handle) {
  const std::string path = handle.TransformedInternalId();
  // rfind with position 0 matches only at the start of the string, so "http" further along a path
  // does not make it remote.
  if (path.rfind("http", 0) == 0) {
    handle.Complete(nullptr, false,
                    "bundle \"" + handle.Location().PrimaryKey + "\" is remote (" + path +
                        ") and no provider that downloads is installed");
    return;
  }
  const uint32_t crc = handle.Location().Data ? handle.Location().Data->Crc : 0;
  std::string error;
  auto archive = BundleArchive::FromFile(path, crc, error);
  if (!archive) {
    handle.Complete(nullptr, false, error);
    return;
  }
  handle.Complete(std::make_shared<FileBundleResource>(std::move(archive)), true);
}

void LocalBundleProvider::Release(const ResourceLocation*, std::shared_ptr<IBundleResource> resource) {
  // CloseBundle passes null for a request that failed or had not finished, and there is nothing to
  // unload then.
  if (resource) resource->Unload();
}

float ContentOperation::PercentComplete() const {
  if (IsDone()) return 1.f;
  // An operation without a progress source stays at 0 until it is done and then jumps to 1. The
  // clamp keeps a provider's stray value inside the range.
  return m_Progress ? std::clamp(m_Progress(), 0.f, 1.f) : 0.f;
}

DownloadStatus ContentOperation::GetDownloadStatus() const {
  // A download source fills in IsDone itself; without one the byte counts keep their defaults and
  // only IsDone is set.
  if (m_Download) return m_Download();
  DownloadStatus s;
  s.IsDone = IsDone();
  return s;
}

void ContentOperation::OnCompleted(std::function<void(ContentOperation&)> callback) {
  if (!callback) return;
  // A callback added to a finished operation is not run inside this call. It is queued for a later
  // Update pass, so callers need not expect their callback to run before OnCompleted returns.
  if (IsDone() && m_Owner)
    m_Owner->QueueLateCallback(shared_from_this(), std::move(callback));
  else
    m_Callbacks.push_back(std::move(callback));
}

// ------------------------------------------------------------------ catalog state

struct ContentCatalog::BundleSlot {
  LocationPtr location;
  std::shared_ptr<BundleRequestState> request;
  int refs = 0;
  size_t idleBytes = 0;  // set while it waits in the idle list
  // True exactly while the slot sits in m_Idle with no references. Taking it out of the list,
  // subtracting idleBytes and clearing this flag belong together, or the idle total drifts.
  bool idle = false;
};

// One asset decoded as one type. It starts as Loading, and AdvanceEntry moves it to Loaded or
// Failed; unloading also ends in Failed, so an operation still holding the entry does not mistake
// it for a usable asset.
struct ContentCatalog::AssetEntry {
  std::string key;
  AssetType type = AssetType::Any;  // the type served (never Any)
  LocationPtr location;
  enum class State { Loading, Loaded, Failed } state = State::Loading;
  std::shared_ptr<Asset> asset;
  std::string error;
  // References held by finished loads. The entry can be unloaded only when both this and waiters
  // are zero.
  int refs = 0;
  int waiters = 0;  // running operations that will take a reference when done
  // Keeps AdvanceEntry, which runs again on each pass while the entry is loading, from acquiring
  // the bundles twice.
  bool bundlesRequested = false;
  // Holds one reference per element, given back through ReleaseBundle on failure or unload.
  std::vector<std::shared_ptr<BundleSlot>> bundles;
};

// The job owns a share of its operation, so the work goes on even if the caller drops the handle.
struct ContentCatalog::Job {
  std::shared_ptr<ContentOperation> op;
  std::function<bool(ContentOperation&)> step;  // true when finished
};

ContentCatalog& ContentCatalog::Instance() {
  // The instance is allocated once and not deleted here, so the hook's captured pointer stays
  // valid until the process ends.
  static ContentCatalog* catalog = [] {
    auto* c = new ContentCatalog();
    c->m_HookId = Application::Instance().AddHook(FramePhase::PreUpdate, [c] { c->Update(); });
    return c;
  }();
  return *catalog;
}

ContentCatalog::ContentCatalog() : m_Provider(std::make_shared<LocalBundleProvider>()) {}
ContentCatalog::~ContentCatalog() { Reset(); }

void ContentCatalog::SetBundleProvider(std::shared_ptr<IBundleProvider> provider) {
  // A null provider restores the local one, so m_Provider can be called without a check.
  m_Provider = provider ? std::move(provider) : std::make_shared<LocalBundleProvider>();
}

std::string ContentCatalog::TransformInternalId(const ResourceLocation& location) const {
  return m_IdTransform ? m_IdTransform(location) : location.InternalId;
}

std::shared_ptr<ContentOperation> ContentCatalog::NewOp(std::string name) {
  auto op = std::make_shared<ContentOperation>();
  op->m_Name = std::move(name);
  // The owner is what lets OnCompleted queue a callback for an operation that is already done.
  op->m_Owner = this;
  return op;
}

// Only queues the step and does not run it, so a caller can attach callbacks to the returned
// handle before the operation can finish through its step.
ContentHandle ContentCatalog::AddJob(std::shared_ptr<ContentOperation> op,
                                     std::function<bool(ContentOperation&)> step) {
  auto job = std::make_unique<Job>();
  job->op = op;
  job->step = std::move(step);
  m_Jobs.push_back(std::move(job));
  return ContentHandle(std::move(op));
}

// Settles an operation once and then runs its callbacks. The status is set first, so a callback
// that looks at the operation sees it done, and one it adds goes to the late queue.
void ContentCatalog::Finish(ContentOperation& op, OpStatus status, std::shared_ptr<ContentObject> result,
                            std::string error) {
  // A second call is ignored. This matters when a step throws after finishing its operation, since
  // Update then calls Finish again with a failure.
  if (op.IsDone()) return;
  op.m_Status = status;
  // A result passed with a failure is dropped, while the error text is kept even on success;
  // LoadAssetsAsync uses that to report partial failures.
  op.m_Result = status == OpStatus::Succeeded ? std::move(result) : nullptr;
  op.m_Error = std::move(error);
  // The list is moved out before the loop, so callbacks that touch the operation cannot disturb
  // the iteration. Each one is guarded separately, and one that throws does not stop the rest.
  auto callbacks = std::move(op.m_Callbacks);
  op.m_Callbacks.clear();
  for (auto& cb : callbacks) {
    base::GuardedCall([&] { cb(op); },
                      [&](const std::string& why, bool) {
                        Console::Error("content: a completion callback of " + op.m_Name + " threw: " + why);
                      });
  }
}

void ContentCatalog::QueueLateCallback(std::shared_ptr<ContentOperation> op,
                                       std::function<void(ContentOperation&)> cb) {
  m_Late.emplace_back(std::move(op), std::move(cb));
}

// ------------------------------------------------------------------ initialisation

ContentHandle ContentCatalog::InitializeAsync(std::string contentDir) {
  // An empty directory selects the application's content path. The directory later becomes the
  // runtime path that bundle ids are resolved against.
  if (contentDir.empty()) contentDir = AppInfo::contentPath();
  auto op = NewOp("InitializeAsync(" + contentDir + ")");
  return AddJob(op, [this, contentDir](ContentOperation& o) {
    const std::string path = contentDir + "/" + std::string(kCatalogFileName);
    std::string error;
    auto bytes = base::ReadFileBytes(path, &error);
    if (!bytes) {
      Console::Error("content: the catalog cannot be read: " + error);
      Finish(o, OpStatus::Failed, nullptr, error);
      return true;
    }
    try {
      // Parsing completes before ApplyCatalog touches anything, so a malformed file fails the
      // operation and leaves the previous catalog in place.
      CatalogData data =
          ParseCatalog(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
      ApplyCatalog(data, contentDir);
    } catch (const std::exception& ex) {
      error = path + ": " + ex.what();
      Console::Error("content: " + error);
      Finish(o, OpStatus::Failed, nullptr, error);
      return true;
    }
    Finish(o, OpStatus::Succeeded, nullptr, {});
    return true;
  });
}

// Replaces the lookup tables with fresh location objects. Bundles in use and loaded entries are
// left alone, but they hold the old locations; since AcquireEntry and AcquireBundle compare
// location pointers, later requests do not reuse them.
void ContentCatalog::ApplyCatalog(const CatalogData& data, const std::string& runtimePath) {
  CloseIdleBundles();  // they belong to the locations being replaced
  m_Data = data;
  m_RuntimePath = runtimePath;
  m_AssetLocations.clear();
  m_ByKey.clear();
  m_ByLabel.clear();
  m_Bundles.clear();
  const std::string token(kRuntimePathToken);
  // Bundles come first because the asset loop below looks them up by name to link dependencies.
  for (const auto& b : data.Bundles) {
    auto loc = std::make_shared<ResourceLocation>();
    loc->PrimaryKey = b.Name;
    loc->InternalId = b.InternalId;
    // Only a token at the very start is replaced. With the runtime path "content", an id made of
    // the token and "/ui.bundle" becomes "content/ui.bundle".
    if (loc->InternalId.rfind(token, 0) == 0)
      loc->InternalId = runtimePath + loc->InternalId.substr(token.size());
    loc->ResourceType = AssetType::Any;
    loc->Data = std::make_shared<BundleRequestOptions>(b.Options);
    m_Bundles[b.Name] = loc;
  }
  for (const auto& a : data.Assets) {
    auto loc = std::make_shared<ResourceLocation>();
    loc->PrimaryKey = a.Key;
    loc->InternalId = a.Entry;
    loc->ResourceType = a.Type;
    loc->Labels = a.Labels;
    // An asset that names an unknown bundle is still listed, but without a dependency. The mistake
    // shows up when it is loaded, as AdvanceEntry fails it with "has no bundle".
    if (auto it = m_Bundles.find(a.Bundle); it != m_Bundles.end()) loc->Dependencies.push_back(it->second);
    m_AssetLocations.push_back(loc);
    m_ByKey[a.Key].push_back(loc);
    for (const auto& l : a.Labels) m_ByLabel[l].push_back(loc);
  }
  m_Initialized = true;
}

// ------------------------------------------------------------------ lookup

std::vector<LocationPtr> ContentCatalog::Locate(const std::vector<std::string>& keys, MergeMode mode,
                                                AssetType type) const {
  // Collects the locations for one key, direct key matches before label matches. A location found
  // through both, or listed twice under a label, appears once.
  auto matches = [&](const std::string& key) {
    std::vector<LocationPtr> out;
    auto add = [&](const std::unordered_map<std::string, std::vector<LocationPtr>>& map) {
      auto it = map.find(key);
      if (it == map.end()) return;
      for (const auto& l : it->second)
        if (AssetTypeServes(l->ResourceType, type) && std::find(out.begin(), out.end(), l) == out.end())
          out.push_back(l);
    };
    add(m_ByKey);
    add(m_ByLabel);
    return out;
  };
  std::vector<LocationPtr> result;
  // The first key with any match decides. If "a" matches nothing and "b" matches two locations,
  // the result is those two and later keys are not looked at.
  if (mode == MergeMode::UseFirst) {
    for (const auto& k : keys) {
      result = matches(k);
      if (!result.empty()) break;
    }
    return result;
  }
  if (mode == MergeMode::Union) {
    for (const auto& k : keys)
      for (auto& l : matches(k))
        if (std::find(result.begin(), result.end(), l) == result.end()) result.push_back(l);
    return result;
  }
  // Intersection: the first key seeds the result and each further key removes what it does not
  // match. The flag is needed because an empty result may mean "nothing yet" or "no match for the
  // first key", and the second must stay empty.
  bool first = true;
  for (const auto& k : keys) {
    auto m = matches(k);
    if (first) {
      result = std::move(m);
      first = false;
      continue;
    }
    std::erase_if(result, [&](const LocationPtr& l) { return std::find(m.begin(), m.end(), l) == m.end(); });
  }
  return result;
}

LocationPtr ContentCatalog::FindBundleLocation(const std::string& name) const {
  auto it = m_Bundles.find(name);
  return it == m_Bundles.end() ? nullptr : it->second;
}

ContentHandle ContentCatalog::LoadResourceLocationsAsync(std::vector<std::string> keys, MergeMode mode,
                                                         AssetType type) {
  auto op = NewOp("LoadResourceLocationsAsync");
  // The lookup happens in the step, not in the call, so it sees a catalog applied by an
  // InitializeAsync job queued ahead of it.
  return AddJob(op, [this, keys = std::move(keys), mode, type](ContentOperation& o) {
    auto list = std::make_shared<LocationList>();
    list->Items = Locate(keys, mode, type);
    Finish(o, OpStatus::Succeeded, list, {});
    return true;
  });
}

// ------------------------------------------------------------------ assets and bundles

std::shared_ptr<ContentCatalog::AssetEntry> ContentCatalog::AcquireEntry(const LocationPtr& location,
                                                                         AssetType type) {
  // Any is resolved to the location's own type, so a request for Any and one for that exact type
  // share an entry. Asking for the same key as another type creates a separate entry.
  const AssetType served = type == AssetType::Any ? location->ResourceType : type;
  auto key = std::make_pair(location->PrimaryKey, served);
  auto it = m_Entries.find(key);
  // The waiter taken here keeps the entry from being unloaded until the operation's step turns it
  // into a reference or gives it up.
  if (it != m_Entries.end() && it->second->location == location) {
    it->second->waiters++;
    return it->second;
  }
  auto e = std::make_shared<AssetEntry>();
  e->key = location->PrimaryKey;
  e->type = served;
  e->location = location;
  e->waiters = 1;
  // This may replace an entry of an earlier catalog. That one stays reachable through m_ByAsset
  // and its operations, which is why removals from m_Entries check that the map still holds the
  // same entry.
  m_Entries[key] = e;
  return e;
}

std::shared_ptr<ContentCatalog::BundleSlot> ContentCatalog::AcquireBundle(const LocationPtr& location) {
  auto it = m_LoadedBundles.find(location->PrimaryKey);
  // A pending request is shared as well as a loaded one. A failed request is not reused, so asking
  // again gives the provider another try.
  if (it != m_LoadedBundles.end() && it->second->location == location &&
      !(it->second->request->completed && !it->second->request->ok)) {
    auto slot = it->second;
    if (slot->idle) {
      m_Idle.remove(slot);
      m_IdleBytes -= slot->idleBytes;
      slot->idle = false;
    }
    slot->refs++;
    return slot;
  }
  // An idle bundle of an earlier catalog under the same name is closed first.
  if (it != m_LoadedBundles.end() && it->second->idle) {
    auto old = it->second;
    m_Idle.remove(old);
    m_IdleBytes -= old->idleBytes;
    old->idle = false;
    CloseBundle(old);
  }
  auto slot = std::make_shared<BundleSlot>();
  slot->location = location;
  slot->refs = 1;
  slot->request = std::make_shared<BundleRequestState>();
  slot->request->catalog = this;
  slot->request->location = location;
  // An older slot still in use under this name is only displaced, not closed. Its holders keep it
  // alive and close it with their last reference.
  m_LoadedBundles[location->PrimaryKey] = slot;
  // A provider that throws is turned into a failed completion; otherwise the request would stay
  // pending and the jobs waiting on it would not finish.
  base::GuardedCall([&] { m_Provider->Provide(ProvideHandle(slot->request)); },
                    [&](const std::string& why, bool) {
                      ProvideHandle(slot->request)
                          .Complete(nullptr, false, "bundle \"" + location->PrimaryKey + "\": " + why);
                    });
  return slot;
}

void ContentCatalog::ReleaseBundle(const std::shared_ptr<BundleSlot>& slot) {
  if (--slot->refs > 0) return;
  auto current = m_LoadedBundles.find(slot->location->PrimaryKey);
  // Stays null unless the request succeeded and still has its bundle, so failed and unfinished
  // slots are closed instead of kept.
  const BundleArchive* archive = slot->request->completed && slot->request->ok && slot->request->resource
                                     ? slot->request->resource->GetContentBundle()
                                     : nullptr;
  // Only the slot that the map currently holds may go idle, because a displaced one could no
  // longer be found by AcquireBundle. A bundle larger than the whole budget is closed at once and
  // does not push out the others.
  if (archive && current != m_LoadedBundles.end() && current->second == slot &&
      archive->SizeInBytes() <= m_IdleBudget) {
    slot->idle = true;
    slot->idleBytes = archive->SizeInBytes();
    // The newest goes to the front and TrimIdle closes from the back. With a budget of 100 and A
    // idle at 60, releasing B of 50 raises the total to 110; A is closed and 50 remain.
    m_Idle.push_front(slot);
    m_IdleBytes += slot->idleBytes;
    TrimIdle(m_IdleBudget);
    return;
  }
  CloseBundle(slot);
}

void ContentCatalog::TrimIdle(size_t budget) {
  while (!m_Idle.empty() && m_IdleBytes > budget) {
    auto slot = m_Idle.back();
    m_Idle.pop_back();
    m_IdleBytes -= slot->idleBytes;
    // List, total and flag are settled before CloseBundle calls into the provider, so the
    // bookkeeping is consistent if that call comes back into the catalog.
    slot->idle = false;
    CloseBundle(slot);
  }
}

void ContentCatalog::SetIdleBundleBudget(size_t bytes) {
  m_IdleBudget = bytes;
  TrimIdle(bytes);
}

void ContentCatalog::CloseIdleBundles() { TrimIdle(0); }

void ContentCatalog::CloseBundle(const std::shared_ptr<BundleSlot>& slot) {
  auto it = m_LoadedBundles.find(slot->location->PrimaryKey);
  // A newer slot may have taken over the name, and that one must stay in the map.
  if (it != m_LoadedBundles.end() && it->second == slot) m_LoadedBundles.erase(it);
  auto resource = slot->request->ok ? slot->request->resource : nullptr;
  // A request that never finished is given back when it does (its resource is dropped).
  slot->request->completed = true;
  base::GuardedCall(
      [&] { m_Provider->Release(slot->location.get(), resource); },
      [&](const std::string& why, bool) {
        Console::Error("content: releasing bundle \"" + slot->location->PrimaryKey + "\": " + why);
      });
  // A resource usually keeps its request handle: drop our side so that neither keeps the
  // other alive.
  slot->request->resource.reset();
  slot->request->progress = nullptr;
  slot->request->download = nullptr;
  slot->request->waitForCompletion = nullptr;
}

// Moves an entry as far as it can go without waiting. Several operations may call it for the same
// entry; the one that finds the bundles ready does the decoding, and the others see the finished
// state. A provider that completes synchronously lets one call go from request to Loaded.
void ContentCatalog::AdvanceEntry(const std::shared_ptr<AssetEntry>& entry) {
  AssetEntry& e = *entry;
  if (e.state != AssetEntry::State::Loading) return;
  if (!e.bundlesRequested) {
    e.bundlesRequested = true;
    for (const auto& dep : e.location->Dependencies)
      if (dep->IsBundle()) e.bundles.push_back(AcquireBundle(dep));
    if (e.bundles.empty()) {
      e.state = AssetEntry::State::Failed;
      e.error = "\"" + e.key + "\" has no bundle";
    }
  }
  if (e.state == AssetEntry::State::Loading) {
    for (const auto& b : e.bundles) {
      // Bundles are checked in order, so a pending one hides a failure behind it until it
      // completes.
      if (!b->request->completed) return;
      if (!b->request->ok) {
        e.state = AssetEntry::State::Failed;
        e.error = "\"" + e.key + "\": " + b->request->error;
        break;
      }
    }
  }
  if (e.state == AssetEntry::State::Loading) {
    // The asset is read from the first bundle in the list; the others only have to be loaded.
    const BundleArchive* archive = e.bundles.front()->request->resource->GetContentBundle();
    std::string error;
    std::shared_ptr<Asset> asset = archive ? DecodeAsset(*archive, e.key, e.location->ResourceType, e.type,
                                                         e.location->InternalId, error)
                                           : nullptr;
    if (!archive) error = "\"" + e.key + "\": its bundle was unloaded";
    if (asset) {
      e.asset = std::move(asset);
      e.state = AssetEntry::State::Loaded;
      m_ByAsset[e.asset.get()] = entry;
      return;
    }
    e.state = AssetEntry::State::Failed;
    e.error = error;
  }
  // Failed: drop it so that a later request tries again.
  Console::Error("content: cannot load " + e.error);
  // The list is emptied before the references are dropped, so the entry no longer refers to slots
  // that may be closing.
  auto bundles = std::move(e.bundles);
  e.bundles.clear();
  for (auto& b : bundles) ReleaseBundle(b);
  // Operations waiting on the entry still hold it and read its error; only new requests get a
  // fresh one.
  auto it = m_Entries.find({e.key, e.type});
  if (it != m_Entries.end() && it->second.get() == &e) m_Entries.erase(it);
}

void ContentCatalog::DropEntryRef(std::shared_ptr<AssetEntry> entry) {
  AssetEntry& e = *entry;
  if (e.refs > 0) e.refs--;
  // An entry with waiters survives a count of zero, because a running operation is about to take a
  // reference.
  if (e.refs == 0 && e.waiters == 0 && e.state == AssetEntry::State::Loaded) UnloadEntry(entry);
}

// Takes the pointer by value, as the map entries erased here may hold the other references to the
// entry.
void ContentCatalog::UnloadEntry(std::shared_ptr<AssetEntry> entry) {
  AssetEntry& e = *entry;
  if (e.asset) m_ByAsset.erase(e.asset.get());
  auto it = m_Entries.find({e.key, e.type});
  if (it != m_Entries.end() && it->second.get() == &e) m_Entries.erase(it);
  e.asset.reset();
  e.state = AssetEntry::State::Failed;
  e.error = "\"" + e.key + "\" was unloaded";
  auto bundles = std::move(e.bundles);
  e.bundles.clear();
  for (auto& b : bundles) ReleaseBundle(b);
}

ContentHandle ContentCatalog::LoadAssetAsync(const std::string& key, AssetType type) {
  // Resolved at call time, so the catalog must already be applied; an InitializeAsync that is only
  // queued does not count. Where a key and a label have the same text, the direct key match is
  // taken.
  auto locs = Locate({key}, MergeMode::UseFirst, type);
  if (locs.empty()) {
    auto op = NewOp("LoadAssetAsync(" + key + ")");
    const std::string error =
        "no asset of type " + std::string(AssetTypeName(type)) + " has the key or label \"" + key + "\"";
    // Even a lookup that fails at once goes through a job, so the failure reaches callbacks in the
    // same way as a failed load.
    return AddJob(op, [this, error](ContentOperation& o) {
      Console::Error("content: " + error);
      Finish(o, OpStatus::Failed, nullptr, error);
      return true;
    });
  }
  return LoadAssetAsync(locs.front(), type);
}

ContentHandle ContentCatalog::LoadAssetAsync(const LocationPtr& location, AssetType type) {
  auto op = NewOp("LoadAssetAsync(" + location->PrimaryKey + ")");
  auto entry = AcquireEntry(location, type);
  op->m_Progress = [entry] {
    if (entry->bundles.empty()) return 0.f;
    float sum = 0;
    for (auto& b : entry->bundles)
      sum += b->request->completed ? 1.f : (b->request->progress ? b->request->progress() : 0.f);
    // The factor 0.99 leaves room for decoding. One bundle done and a second at 0.5 give 1.5 / 2 *
    // 0.99 = 0.7425, and 1 is reported once the operation is done.
    return sum / float(entry->bundles.size()) * 0.99f;
  };
  return AddJob(op, [this, entry](ContentOperation& o) {
    AdvanceEntry(entry);
    if (entry->state == AssetEntry::State::Loading) return false;
    entry->waiters--;
    if (entry->state == AssetEntry::State::Loaded) {
      // If the handle was released while loading, Release has already run and would not give this
      // reference back. None is taken, callbacks still receive the asset, and SweepUnused unloads
      // the entry if nobody else uses it.
      if (!o.m_Released) {
        entry->refs++;
        o.m_Refs.emplace_back(entry->key, entry->type);
      }
      auto asset = entry->asset;
      Finish(o, OpStatus::Succeeded, asset, {});
    } else {
      Finish(o, OpStatus::Failed, nullptr, entry->error);
    }
    return true;
  });
}

ContentHandle ContentCatalog::LoadAssetsAsync(std::vector<std::string> keys, MergeMode mode, AssetType type) {
  auto locs = Locate(keys, mode, type);
  if (locs.empty()) {
    std::string names;
    for (const auto& k : keys) names += (names.empty() ? "\"" : ", \"") + k + "\"";
    auto op = NewOp("LoadAssetsAsync");
    const std::string error = "no asset of type " + std::string(AssetTypeName(type)) + " matches " +
                              (names.empty() ? "no keys" : names);
    return AddJob(op, [this, error](ContentOperation& o) {
      Console::Error("content: " + error);
      Finish(o, OpStatus::Failed, nullptr, error);
      return true;
    });
  }
  return LoadAssetsAsync(std::move(locs), type);
}

ContentHandle ContentCatalog::LoadAssetsAsync(std::vector<LocationPtr> locations, AssetType type) {
  auto op = NewOp("LoadAssetsAsync(" + std::to_string(locations.size()) + " locations)");
  std::vector<std::shared_ptr<AssetEntry>> entries;
  for (const auto& l : locations) entries.push_back(AcquireEntry(l, type));
  op->m_Progress = [entries] {
    size_t done = 0;
    for (auto& e : entries) done += e->state != AssetEntry::State::Loading;
    return entries.empty() ? 0.f : float(done) / float(entries.size()) * 0.99f;
  };
  // Finishes when no entry is loading any more. The operation succeeds even if some or all assets
  // failed: the list holds those that loaded, and the error text joins the rest with "; ".
  return AddJob(op, [this, entries](ContentOperation& o) {
    bool pending = false;
    // All entries are advanced before the check for pending ones, so a slow asset does not delay
    // the bundle requests of those after it.
    for (auto& e : entries) {
      AdvanceEntry(e);
      pending |= e->state == AssetEntry::State::Loading;
    }
    if (pending) return false;
    auto list = std::make_shared<AssetList>();
    std::string errors;
    for (auto& e : entries) {
      e->waiters--;
      if (e->state == AssetEntry::State::Loaded) {
        if (!o.m_Released) {
          e->refs++;
          o.m_Refs.emplace_back(e->key, e->type);
        }
        list->Items.push_back(e->asset);
      } else {
        errors += (errors.empty() ? "" : "; ") + e->error;
      }
    }
    Finish(o, OpStatus::Succeeded, list, errors);
    return true;
  });
}

// Counts each bundle once, so two assets from one 10 MB bundle add 10 MB and not 20. A location
// that is itself a bundle stands for itself.
int64_t ContentCatalog::GetDownloadSize(const std::vector<LocationPtr>& locations) const {
  std::set<const ResourceLocation*> seen;
  int64_t total = 0;
  for (const auto& l : locations)
    for (const auto& dep : l->IsBundle() ? std::vector<LocationPtr>{l} : l->Dependencies)
      if (dep->IsBundle() && seen.insert(dep.get()).second) total += m_Provider->ComputeSize(*dep, *this);
  return total;
}

ContentHandle ContentCatalog::GetDownloadSizeAsync(std::vector<std::string> keys) {
  auto op = NewOp("GetDownloadSizeAsync");
  return AddJob(op, [this, keys = std::move(keys)](ContentOperation& o) {
    Finish(o, OpStatus::Succeeded,
           std::make_shared<Int64Value>(GetDownloadSize(Locate(keys, MergeMode::Union))), {});
    return true;
  });
}

ContentHandle ContentCatalog::DownloadDependenciesAsync(std::vector<LocationPtr> locations) {
  // Loads the bundles behind the locations without decoding assets and keeps a reference to each
  // until the operation is released.
  auto op = NewOp("DownloadDependenciesAsync");
  auto slots = std::make_shared<std::vector<std::shared_ptr<BundleSlot>>>();
  auto started = std::make_shared<bool>(false);
  op->m_Progress = [slots] {
    if (slots->empty()) return 0.f;
    float sum = 0;
    for (auto& s : *slots)
      sum += s->request->completed ? 1.f : (s->request->progress ? s->request->progress() : 0.f);
    return sum / float(slots->size()) * 0.99f;
  };
  // The operation owns this function, so a strong pointer back to it would form a cycle and keep
  // both alive.
  op->m_Download = [slots, weak = std::weak_ptr<ContentOperation>(op)] {
    DownloadStatus total;
    for (auto& s : *slots) {
      if (!s->request->download) continue;
      const DownloadStatus d = s->request->download();
      total.TotalBytes += d.TotalBytes;
      total.DownloadedBytes += d.DownloadedBytes;
    }
    auto o = weak.lock();
    total.IsDone = o && o->IsDone();
    return total;
  };
  return AddJob(op, [this, locations = std::move(locations), slots, started](ContentOperation& o) {
    if (!*started) {
      *started = true;
      std::set<const ResourceLocation*> seen;
      for (const auto& l : locations)
        for (const auto& dep : l->IsBundle() ? std::vector<LocationPtr>{l} : l->Dependencies)
          if (dep->IsBundle() && seen.insert(dep.get()).second) slots->push_back(AcquireBundle(dep));
    }
    // Built anew on each call, so errors gathered before a pending bundle cut the pass short are
    // not reported twice.
    std::string errors;
    for (auto& s : *slots) {
      if (!s->request->completed) return false;
      if (!s->request->ok) errors += (errors.empty() ? "" : "; ") + s->request->error;
    }
    // One failed bundle gives back all of them, including those that loaded. An operation released
    // early also gives them back but then succeeds, with no references recorded.
    if (!errors.empty() || o.m_Released) {
      for (auto& s : *slots) ReleaseBundle(s);
      slots->clear();
      if (!errors.empty()) {
        Finish(o, OpStatus::Failed, nullptr, errors);
        return true;
      }
    }
    for (auto& s : *slots) o.m_BundleRefs.push_back(s->location->PrimaryKey);
    Finish(o, OpStatus::Succeeded, nullptr, {});
    return true;
  });
}

ContentHandle ContentCatalog::CheckForCatalogUpdates() {
  auto op = NewOp("CheckForCatalogUpdates");
  // Without a remote there is nothing to update, so the check succeeds with an empty list;
  // UpdateCatalogs treats the same case as a failure.
  if (!m_Remote)
    return AddJob(op, [this](ContentOperation& o) {
      Finish(o, OpStatus::Succeeded, std::make_shared<StringList>(), {});
      return true;
    });
  auto started = std::make_shared<bool>(false);
  return AddJob(op, [this, started](ContentOperation& o) {
    if (!*started) {
      *started = true;
      // The remote may answer after the operation is gone, and the weak pointer turns that answer
      // into a no-op.
      auto weak = std::weak_ptr<ContentOperation>(o.shared_from_this());
      m_Remote->CheckForUpdates(*this,
                                [this, weak](bool ok, std::vector<std::string> names, std::string error) {
                                  if (auto op = weak.lock()) {
                                    auto list = std::make_shared<StringList>();
                                    list->Items = std::move(names);
                                    Finish(*op, ok ? OpStatus::Succeeded : OpStatus::Failed, list, error);
                                  }
                                });
    }
    // The remote's callback is what finishes the operation; the step only polls for it. An answer
    // given during the call ends the job in the same pass.
    return o.IsDone();
  });
}

ContentHandle ContentCatalog::UpdateCatalogs(std::vector<std::string> catalogs) {
  auto op = NewOp("UpdateCatalogs");
  auto started = std::make_shared<bool>(false);
  return AddJob(op, [this, started, catalogs = std::move(catalogs)](ContentOperation& o) {
    if (!m_Remote) {
      Finish(o, OpStatus::Failed, nullptr, "no remote catalog is configured");
      return true;
    }
    if (!*started) {
      *started = true;
      auto weak = std::weak_ptr<ContentOperation>(o.shared_from_this());
      m_Remote->UpdateCatalogs(*this, catalogs, [this, weak](bool ok, std::string error) {
        if (auto op = weak.lock()) Finish(*op, ok ? OpStatus::Succeeded : OpStatus::Failed, nullptr, error);
      });
    }
    return o.IsDone();
  });
}

// ------------------------------------------------------------------ release

void ContentCatalog::Release(const ContentHandle& handle) {
  ContentOperation* op = handle.get();
  if (!op) return;
  if (op->m_Released) {
    Console::Warning("content: " + op->m_Name + " was released twice");
    return;
  }
  op->m_Released = true;
  auto refs = std::move(op->m_Refs);
  op->m_Refs.clear();
  for (const auto& r : refs) {
    auto it = m_Entries.find(r);
    // DropEntryRef receives its own copy of the pointer, so the entry outlives its removal from
    // the map.
    if (it != m_Entries.end()) DropEntryRef(it->second);
  }
  auto bundles = std::move(op->m_BundleRefs);
  op->m_BundleRefs.clear();
  for (const auto& name : bundles) {
    auto it = m_LoadedBundles.find(name);
    // A copy: releasing the last reference erases the map entry the iterator points at.
    if (it != m_LoadedBundles.end()) ReleaseBundle(std::shared_ptr<BundleSlot>(it->second));
  }
}

// Drops one reference, found by the asset's address. The pointer must still refer to a live asset,
// since the warnings read its key.
bool ContentCatalog::ReleaseAsset(const Asset* asset) {
  if (!asset) return false;
  auto it = m_ByAsset.find(asset);
  if (it == m_ByAsset.end()) {
    Console::Warning("content: release of \"" + asset->Key() + "\", which the catalog does not hold");
    return false;
  }
  auto entry = it->second;
  // The count can be zero while the entry still exists, for example when another operation is
  // waiting on it.
  if (entry->refs <= 0) {
    Console::Warning("content: \"" + asset->Key() + "\" was released more often than it was loaded");
    return false;
  }
  DropEntryRef(entry);
  return true;
}

// Any adds up the types served under the key: 2 references as one type and 1 as another give 3.
// Entries still loading count as nothing.
int ContentCatalog::RefCount(const std::string& key, AssetType type) const {
  int total = 0;
  for (const auto& [k, e] : m_Entries)
    if (k.first == key && (type == AssetType::Any || k.second == type) &&
        e->state == AssetEntry::State::Loaded)
      total += e->refs;
  return total;
}

bool ContentCatalog::IsBundleLoaded(const std::string& name) const {
  auto it = m_LoadedBundles.find(name);
  // An idle bundle counts as not loaded, although its archive is still in memory and can be taken
  // up again without a request.
  return it != m_LoadedBundles.end() && it->second->request->ok && !it->second->idle;
}

size_t ContentCatalog::LoadedBundleCount() const {
  size_t n = 0;
  for (const auto& [name, slot] : m_LoadedBundles) n += slot->request->ok && !slot->idle;
  return n;
}

// ------------------------------------------------------------------ pump

void ContentCatalog::SweepUnused() {
  // Gathered first, because UnloadEntry erases from the map being walked.
  std::vector<std::shared_ptr<AssetEntry>> idle;
  for (const auto& [k, e] : m_Entries)
    if (e->state == AssetEntry::State::Loaded && e->refs == 0 && e->waiters == 0) idle.push_back(e);
  for (auto& e : idle) UnloadEntry(e);
}

// One pass runs late callbacks, then job steps, then the sweep. The sweep comes last so that
// callbacks of this pass can still take references to assets that have none.
void ContentCatalog::Update() {
  // A callback or provider that calls Update from within a pass gets no nested pass, which would
  // otherwise work on half-moved queues.
  if (m_Updating) return;
  m_Updating = true;
  // Callbacks queued while these run go into the emptied list and wait for the next pass.
  auto late = std::move(m_Late);
  m_Late.clear();
  for (auto& entry : late) {
    const auto& op = entry.first;
    base::GuardedCall([&] { entry.second(*op); },
                      [&](const std::string& why, bool) {
                        Console::Error("content: a completion callback of " + op->m_Name + " threw: " + why);
                      });
  }
  // Jobs started by callbacks during this pass wait for the next one.
  auto jobs = std::move(m_Jobs);
  m_Jobs.clear();
  std::vector<std::unique_ptr<Job>> still;
  for (auto& job : jobs) {
    // Stays true if the step throws, so the job is dropped after its operation has been failed.
    bool done = true;
    base::GuardedCall(
        [&] { done = job->step(*job->op); },
        [&](const std::string& why, bool) { Finish(*job->op, OpStatus::Failed, nullptr, why); });
    if (!done && !job->op->IsDone()) still.push_back(std::move(job));
  }
  // Unfinished jobs stay ahead of newly added ones, which keeps the steps running in the order of
  // the requests.
  for (auto& j : m_Jobs) still.push_back(std::move(j));
  m_Jobs = std::move(still);
  SweepUnused();
  m_Updating = false;
}

// Returns to the state before any catalog was applied, with the local provider and no remote.
// Queued jobs are discarded without finishing their operations. The idle budget and the frame hook
// are kept.
void ContentCatalog::Reset() {
  m_Idle.clear();
  m_IdleBytes = 0;
  m_Jobs.clear();
  m_Late.clear();
  // Idle slots are still in this map, so clearing m_Idle first does not lose them. Resources are
  // unloaded directly, without a Release call to the provider.
  for (auto& [name, slot] : m_LoadedBundles) {
    if (slot->request->ok && slot->request->resource) slot->request->resource->Unload();
    slot->request->resource.reset();
    slot->request->progress = nullptr;
    slot->request->download = nullptr;
    slot->request->waitForCompletion = nullptr;
  }
  m_LoadedBundles.clear();
  m_ByAsset.clear();
  m_Entries.clear();
  m_AssetLocations.clear();
  m_ByKey.clear();
  m_ByLabel.clear();
  m_Bundles.clear();
  m_Data = {};
  m_RuntimePath.clear();
  m_Initialized = false;
  m_IdTransform = nullptr;
  m_Provider = std::make_shared<LocalBundleProvider>();
  m_Remote = nullptr;
  m_RemoteCatalogLocation.clear();
}

}  // namespace engine
