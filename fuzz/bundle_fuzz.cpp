// Content bundles: zip archives read with libzip from the application, the bundle cache
// or a download (engine::BundleArchive). Every entry is listed and read in full.
#include <cstdlib>

#include "engine/content/BundleArchive.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto bundle =
      engine::BundleArchive::FromBytes(std::vector<uint8_t>(data, data + size), "fuzz_bundle", 0, error);
  if (!bundle) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  for (const auto& name : bundle->EntryNames()) {
    (void)bundle->Contains(name);
    std::string why;
    auto bytes = bundle->Read(name, why);
    if (!bytes && why.empty()) std::abort();
  }
  std::string why;
  (void)bundle->Read("no such entry", why);
  return 0;
}
