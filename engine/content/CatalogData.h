#pragma once
// The catalog file written by the packer and read by the content catalog at start-up:
// every bundle with its request options and every asset with its key, type, labels and
// the bundle entry that holds it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/AssetType.h"

namespace engine {

inline constexpr std::string_view kCatalogFormat = "quillet-catalog/1";
inline constexpr std::string_view kCatalogFileName = "catalog.json";
// Placeholder at the start of a local bundle's internal id: the packed content folder.
inline constexpr std::string_view kRuntimePathToken = "{RuntimePath}";
// Sub-folder of the packed content that holds the bundles of this platform.
inline constexpr std::string_view kPlatformFolder = "StandaloneLinux64";

// How a bundle is fetched and checked.
struct BundleRequestOptions {
  std::string Hash;     // content hash, also the version part of the bundle's file name
  uint32_t Crc = 0;     // CRC-32 of the whole bundle file; 0 means "not checked"
  int32_t Timeout = 0;  // seconds; below 1 means the transport's default
  bool ChunkedTransfer = false;
  int32_t RedirectLimit = -1;
  int32_t RetryCount = 0;
  std::string BundleName;  // the bundle's base name, without the hash
  int64_t BundleSize = 0;  // bytes of the bundle file
  bool UseCrcForCachedBundles = true;
  bool UseUWRForLocalBundles = false;
  bool ClearOtherCachedVersionsWhenLoaded = false;

  bool operator==(const BundleRequestOptions&) const = default;
};

struct CatalogBundle {
  std::string Name;        // file name: <base>_<hash>
  std::string InternalId;  // "{RuntimePath}/<platform>/<name>" or a URL
  BundleRequestOptions Options;
};

struct CatalogAsset {
  std::string Key;  // relative path with extension, "Common/Audio/win.mp3"
  AssetType Type = AssetType::Text;
  std::vector<std::string> Labels;
  std::string Bundle;  // name of the bundle that holds it
  std::string Entry;   // file name inside the bundle
};

struct CatalogData {
  std::string ContentVersion;
  std::string PlatformFolder = std::string(kPlatformFolder);
  std::vector<CatalogBundle> Bundles;
  std::vector<CatalogAsset> Assets;
};

nlohmann::ordered_json BundleRequestOptionsToJson(const BundleRequestOptions& options);
// Throws std::runtime_error naming the field that is wrong.
BundleRequestOptions BundleRequestOptionsFromJson(const nlohmann::json& json);

nlohmann::ordered_json CatalogToJson(const CatalogData& catalog);
// Checks the whole catalog (format tag, field types, bundles named by assets exist, no key
// twice); throws std::runtime_error with a message that names what is wrong.
CatalogData CatalogFromJson(const nlohmann::json& json);
CatalogData ParseCatalog(std::string_view text);

}  // namespace engine
