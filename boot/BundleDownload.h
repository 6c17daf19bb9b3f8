#pragma once
// The download step of the bundle provider: a remote bundle is fetched whole into memory
// through the download queue and handed back to its resource, which checks, caches and
// loads it (or retries a failed attempt).
#include <string>

#include "boot/MyContentBundleRequestOptions.h"
#include "engine/net/WebRequest.h"

class BundleDownload {
 public:
  // Makes the provider download remote bundles (CustomContentBundleResource's remote
  // loader). Safe to call again.
  static void Install();
  static bool Installed();

  // A GET of the whole bundle: the time-out and redirect limit of the options when they
  // are 1 or more; a body larger than the announced bundle size is refused early.
  // Certificates are always checked.
  static engine::WebRequest CreateWebRequest(const std::string& url,
                                             const MyContentBundleRequestOptions& options);

  // Downloads running now (for progress and tests).
  static std::size_t Running();
};
