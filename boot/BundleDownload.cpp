/*
 * Fetches bundles over the web in two ways that share CreateWebRequest. Once Install has run, a
 * single resource's load goes through the request queue, and a shared list of running downloads
 * feeds its progress each frame until the completion callback hands over the bytes. A
 * BundleFetchSet instead sends a batch itself, with checks, retries and an optional deadline, and
 * writes the results to the bundle cache. Its caller adds the items, calls Step until it returns
 * true, then asks Failed().
 */
#include "boot/BundleDownload.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "boot/BundleMgr.h"
#include "boot/CustomContentBundleProvider.h"
#include "boot/WebRequestQueue.h"
#include "engine/content/BundleArchive.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"

namespace {

struct Running {
  // Weak, so this list does not keep a resource alive; the completion callback holds the strong
  // reference.
  std::weak_ptr<CustomContentBundleResource> m_Resource;
  engine::WebOperation m_Operation;
};

std::vector<Running>& Downloads() {
  static std::vector<Running> list;
  return list;
}

// Once per frame the resources learn how far their downloads are.
void UpdateProgress() {
  auto& list = Downloads();
  for (const auto& d : list)
    if (auto r = d.m_Resource.lock())
      r->SetDownloadProgress(static_cast<int64_t>(d.m_Operation.DownloadedBytes()),
                             static_cast<int64_t>(d.m_Operation.TotalBytes()));
}

void Forget(const engine::WebOperation& op) {
  auto& list = Downloads();
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const Running& d) { return d.m_Operation.SameAs(op); }),
      list.end());
}

void WebRequestOperationCompleted(const std::shared_ptr<CustomContentBundleResource>& resource,
                                  const engine::WebOperation& op, const engine::WebResponsePtr& response) {
  // Removed on success and failure alike, before the resource is told, so UpdateProgress does not
  // report on a finished operation.
  Forget(op);
  if (!response->IsSuccess()) {
    resource->FailDownload(response->m_Error);
    return;
  }
  // Both counts come from the body, so progress ends complete even if the total was unknown during
  // the download.
  resource->SetDownloadProgress(static_cast<int64_t>(response->m_Body.size()),
                                static_cast<int64_t>(response->m_Body.size()));
  resource->CompleteDownload(std::vector<uint8_t>(response->m_Body.begin(), response->m_Body.end()));
}

void Follow(const std::shared_ptr<CustomContentBundleResource>& resource, const engine::WebOperation& op) {
  // Listed before the callback is attached: should the operation complete at once, Forget still
  // finds its entry.
  Downloads().push_back({resource, op});
  op.OnComplete(
      [resource, op](const engine::WebResponsePtr& r) { WebRequestOperationCompleted(resource, op, r); });
}

void Load(const std::shared_ptr<CustomContentBundleResource>& resource, const std::string& url) {
  auto queued = WebRequestQueue::QueueRequest(BundleDownload::CreateWebRequest(url, resource->Options()));
  // Done here means that the queue has sent the request, not that the download has ended; Result
  // is the running operation.
  if (queued->IsDone()) {
    Follow(resource, queued->Result);
    return;
  }
  // 500 downloads are running: this one starts when one of them ends.
  queued->OnComplete.push_back([resource](const engine::WebOperation& op) { Follow(resource, op); });
}

bool g_Installed = false;

}  // namespace

engine::WebRequest BundleDownload::CreateWebRequest(const std::string& url,
                                                    const MyContentBundleRequestOptions& options) {
  engine::WebRequest r;
  r.m_Url = url;
  r.m_TimeoutSeconds = options.m_Timeout >= 1 ? options.m_Timeout : s_DefaultTimeoutSeconds;
  r.m_StallSeconds = s_StallSeconds;
  // Below 1 the request keeps its own default redirect limit.
  if (options.m_RedirectLimit >= 1) r.m_RedirectLimit = options.m_RedirectLimit;
  // The announced size caps the body, so an oversized answer is not read to its end; without a
  // size only the general maximum applies.
  r.m_MaxBodyBytes = static_cast<std::size_t>(
      options.m_BundleSize > 0 ? std::min(options.m_BundleSize, kMaxBundleBytes) : kMaxBundleBytes);
  return r;
}

// ------------------------------------------------------------------ BundleFetchSet

void BundleFetchSet::Add(std::string name, std::string url, MyContentBundleRequestOptions options) {
  Item item;
  item.m_Name = std::move(name);
  item.m_Url = std::move(url);
  item.m_Options = std::move(options);
  m_Items.push_back(std::move(item));
}

// Items of unknown size count as 0, here and among the finished ones in DoneBytes.
int64_t BundleFetchSet::TotalBytes() const {
  int64_t total = 0;
  for (const auto& i : m_Items) total += std::max<int64_t>(i.m_Options.m_BundleSize, 0);
  return total;
}

// An item that failed and waits for a retry counts nothing, so the sum can drop between two calls.
int64_t BundleFetchSet::DoneBytes() const {
  int64_t done = 0;
  for (const auto& i : m_Items) {
    if (i.m_Done)
      done += std::max<int64_t>(i.m_Options.m_BundleSize, 0);
    else if (i.m_Op.Valid() && !i.m_Op.IsDone())
      done += static_cast<int64_t>(i.m_Op.DownloadedBytes());
  }
  return done;
}

void BundleFetchSet::Abort() {
  for (auto& i : m_Items)
    if (i.m_Op.Valid() && !i.m_Op.IsDone()) i.m_Op.Abort();
}

// Checks the transfer, then the size, then the CRC; a size or CRC of 0 means there is nothing to
// compare. The item is done only once the cache has accepted the bytes, and a failed write is
// retried like a failed download.
void BundleFetchSet::Finish(Item& item, const engine::WebResponse& response) {
  std::string problem;
  const auto& o = item.m_Options;
  if (!response.IsSuccess()) {
    problem = response.m_Error;
  } else if (o.m_BundleSize > 0 && static_cast<int64_t>(response.m_Body.size()) != o.m_BundleSize) {
    problem =
        "size " + std::to_string(response.m_Body.size()) + " instead of " + std::to_string(o.m_BundleSize);
  } else if (o.m_Crc != 0) {
    const uint32_t crc =
        engine::Crc32(reinterpret_cast<const uint8_t*>(response.m_Body.data()), response.m_Body.size());
    if (crc != o.m_Crc) problem = "CRC " + std::to_string(crc) + " instead of " + std::to_string(o.m_Crc);
  }
  if (problem.empty()) {
    const std::vector<uint8_t> bytes(response.m_Body.begin(), response.m_Body.end());
    if (BundleMgr::Instance().CacheBundle(item.m_Name, bytes, true)) {
      item.m_Done = true;
      return;
    }
    problem = "cannot write it into the bundle cache";
  }
  // Without an operation the item counts as idle, which lets Step send it again.
  item.m_Op = {};
  // The pause doubles with each attempt up to 16 times the first, and never exceeds 8 s. A first
  // pause of 1 s would give 1, 2, 4, 8 and 8 s.
  const auto pause = std::min<std::chrono::milliseconds>(
      BundleDownload::s_FirstBackoff * (1 << std::min(std::max(item.m_Attempts - 1, 0), 4)),
      std::chrono::milliseconds(8000));
  // A retry that could start only after the deadline is not worth waiting for.
  const bool retryFits = m_DeadlineSeconds <= 0 || std::chrono::steady_clock::now() + pause < m_Deadline;
  // The first try is counted too: a retry count of 3 allows four requests.
  if (item.m_Attempts <= std::max(0, o.m_RetryCount) && retryFits) {
    engine::Console::Warning("Web request " + item.m_Url + " failed with error '" + problem +
                             "', retrying (" + std::to_string(item.m_Attempts) + "/" +
                             std::to_string(o.m_RetryCount) + ")...");
    item.m_NotBefore = std::chrono::steady_clock::now() + pause;
    return;
  }
  m_Error = "bundle " + item.m_Name + " from " + item.m_Url + ": " + problem;
}

// The time runs from this call, not from the first Step; 0 or less means no deadline.
void BundleFetchSet::SetDeadline(int seconds) {
  m_DeadlineSeconds = seconds;
  m_Start = std::chrono::steady_clock::now();
  m_Deadline = m_Start + std::chrono::seconds(seconds);
}

bool BundleFetchSet::MissesDeadline(std::chrono::steady_clock::time_point now) {
  if (m_DeadlineSeconds <= 0) return false;
  const std::string limit = " within " + std::to_string(m_DeadlineSeconds) + " s";
  if (now >= m_Deadline) {
    m_Error = "the download stalled: it did not finish" + limit;
  } else {
    // A trickle never trips the stall limit: judge it by what it has brought so far.
    const double spent = std::chrono::duration<double>(now - m_Start).count();
    const int64_t done = DoneBytes(), total = TotalBytes();
    // Too early to judge, or no known size to judge by.
    if (spent < BundleDownload::s_StallSeconds || total <= 0 || done >= total) return false;
    const double rate = done / spent, left = std::chrono::duration<double>(m_Deadline - now).count();
    // With 10 of 100 MB done after 20 s the rate is 0.5 MB/s; 60 s more would bring 30 MB of the
    // missing 90, so the set gives up now.
    if (rate * left >= static_cast<double>(total - done)) return false;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", rate / 1024.0);
    m_Error = std::string("the download stalled: at ") + text + " KB/s it cannot finish" + limit;
  }
  Abort();
  return true;
}

// True means over, whether finished or failed. The first pass collects ended operations and counts
// the running ones, so the second can fill the freed places in the same call.
bool BundleFetchSet::Step() {
  if (Failed()) return true;
  if (MissesDeadline(std::chrono::steady_clock::now())) return true;
  std::size_t running = 0;
  for (auto& i : m_Items) {
    if (i.m_Done || !i.m_Op.Valid()) continue;
    if (i.m_Op.IsDone()) {
      Finish(i, *i.m_Op.Response());
      // One item that is out of tries ends the whole set, and the other transfers are stopped.
      if (Failed()) {
        Abort();
        return true;
      }
    } else {
      ++running;
    }
  }
  const auto now = std::chrono::steady_clock::now();
  // Stays true for an empty set, which is therefore finished at its first Step.
  bool all = true;
  for (auto& i : m_Items) {
    if (i.m_Done) continue;
    all = false;
    // Skips items that are in flight, have no free place or are still in their retry pause.
    if (i.m_Op.Valid() || running >= kParallel || now < i.m_NotBefore) continue;
    ++i.m_Attempts;
    auto request = BundleDownload::CreateWebRequest(i.m_Url, i.m_Options);
    if (m_DeadlineSeconds > 0) {
      // The cast drops fractions, so 0.4 s left would become 0; the added second keeps the timeout
      // at 1 or more.
      const auto left = std::chrono::duration_cast<std::chrono::seconds>(m_Deadline - now).count() + 1;
      request.m_TimeoutSeconds = static_cast<int>(std::min<int64_t>(request.m_TimeoutSeconds, left));
    }
    i.m_Op = engine::Web::Send(request);
    ++running;
  }
  return all;
}

void BundleDownload::Install() {
  CustomContentBundleResource::SetRemoteLoader(&Load);
  // Repeated calls set the loader again but must not add a second progress hook.
  if (!g_Installed)
    engine::Application::Instance().AddHook(engine::FramePhase::PreUpdate, &UpdateProgress, -50);
  g_Installed = true;
}

bool BundleDownload::Installed() { return g_Installed && CustomContentBundleResource::HasRemoteLoader(); }

// Requests still waiting in the queue are not counted.
std::size_t BundleDownload::Running() { return Downloads().size(); }
