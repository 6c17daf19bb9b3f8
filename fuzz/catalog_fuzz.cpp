// The content catalog: the shipped "catalog.json", the catalog downloaded from the content
// store ("catalog_168.json", see engine/net/RemoteCatalog) and the copy kept in the data
// folder all go through ParseCatalog and ContentCatalog::ApplyCatalog.
// Checks: only std::runtime_error comes out, the writer's text reads back the same, and
// every key, label and bundle of an applied catalog can be looked up.
#include <cstdlib>
#include <stdexcept>

#include "engine/content/CatalogData.h"
#include "engine/content/ContentCatalog.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceConsole();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::CatalogData catalog;
  try {
    catalog = engine::ParseCatalog(fuzz::AsText(data, size));
  } catch (const std::runtime_error&) {
    return 0;
  }
  const std::string written = engine::CatalogToJson(catalog).dump();
  engine::CatalogData again;
  try {
    again = engine::ParseCatalog(written);
  } catch (const std::runtime_error&) {
    std::abort();  // the catalog's own writer produced a catalog its reader refuses
  }
  if (engine::CatalogToJson(again).dump() != written) std::abort();

  static engine::ContentCatalog content;
  content.ApplyCatalog(catalog, fuzz::ScratchDir());
  for (const auto& a : catalog.Assets) {
    if (content.Locate({a.Key}, engine::MergeMode::UseFirst).empty()) std::abort();
    (void)content.Locate(a.Labels, engine::MergeMode::Intersection, a.Type);
    (void)content.Locate(a.Labels, engine::MergeMode::Union);
  }
  for (const auto& b : catalog.Bundles) (void)content.FindBundleLocation(b.Name);
  (void)content.GetDownloadSize(content.Locate({"*"}, engine::MergeMode::Union));
  return 0;
}
