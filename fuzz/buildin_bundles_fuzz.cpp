// The built-in bundle list "Version/BuildInBundleConfig", read by BundleMgr at start-up.
#include <stdexcept>

#include "boot/BundleMgr.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    BuildInBundleConfig config = BuildInBundleConfig::FromJson(std::string(fuzz::AsText(data, size)));
    // What the cache asks of the names it got.
    for (const auto& n : config.BuildInNames)
      (void)BundleMgr::IsPlainFileName(n), (void)BundleMgr::GetUniqueBundleName(n);
    for (const auto& n : config.RemoteNames)
      (void)BundleMgr::IsPlainFileName(n), (void)BundleMgr::GetUniqueBundleName(n);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
