#pragma once
// The download step of the bundle provider: a remote bundle is fetched whole into memory
// through the download queue and handed back to its resource, which checks, caches and
// loads it (or retries a failed attempt).
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "boot/MyContentBundleRequestOptions.h"
#include "engine/net/Web.h"
#include "engine/net/WebRequest.h"

class BundleDownload {
 public:
  // Makes the provider download remote bundles (CustomContentBundleResource's remote
  // loader). Safe to call again.
  static void Install();
  static bool Installed();

  // Limits of every bundle download. A catalog's time-out below 1 means the default; the
  // stall limit ends a transfer that receives nothing for that long; no bundle is larger
  // than the cap, whatever its catalog says.
  static inline int s_DefaultTimeoutSeconds = 120;
  static inline int s_StallSeconds = 10;
  static constexpr int64_t kMaxBundleBytes = int64_t(64) << 20;
  // Pause before the first retry; it doubles for each further one (at most 8 s).
  static inline std::chrono::milliseconds s_FirstBackoff{500};

  // A GET of the whole bundle: the time-out of the options (the default below 1), the stall
  // limit, the redirect limit of the options when it is 1 or more; a body larger than the
  // bundle size (at most the cap) is refused from its announced length. Certificates are
  // always checked.
  static engine::WebRequest CreateWebRequest(const std::string& url,
                                             const MyContentBundleRequestOptions& options);

  // Downloads running now (for progress and tests).
  static std::size_t Running();
};

// The bundles of a content update, fetched into the cache beside the current versions (none
// is deleted): a few at a time, each checked (size and CRC of its catalog) before it is
// cached, each failed attempt retried after a growing pause. Step() once per frame.
class BundleFetchSet {
 public:
  void Add(std::string name, std::string url, MyContentBundleRequestOptions options);
  // Advances the downloads; true once every bundle is in or one has failed for good.
  bool Step();
  bool Failed() const { return !m_Error.empty(); }
  const std::string& Error() const { return m_Error; }
  int64_t TotalBytes() const;
  // Bytes of the finished bundles and of the transfers running now.
  int64_t DoneBytes() const;
  // Stops whatever runs (the bundles already cached stay).
  void Abort();
  // The whole set must be in within `seconds` of this call: every request's time-out and
  // every retry stay inside it, and a set that cannot finish by then at the rate it has
  // shown since the stall limit counts as stalled and fails at once, not at the end.
  void SetDeadline(int seconds);
  static constexpr std::size_t kParallel = 4;

 private:
  struct Item {
    std::string m_Name, m_Url;
    MyContentBundleRequestOptions m_Options;
    engine::WebOperation m_Op;
    int m_Attempts = 0;
    bool m_Done = false;
    std::chrono::steady_clock::time_point m_NotBefore{};
  };
  void Finish(Item& item, const engine::WebResponse& response);
  // Fails the set when the deadline has passed or cannot be met; true when it did.
  bool MissesDeadline(std::chrono::steady_clock::time_point now);
  std::vector<Item> m_Items;
  std::string m_Error;
  int m_DeadlineSeconds = 0;  // 0: none
  std::chrono::steady_clock::time_point m_Start{}, m_Deadline{};
};
