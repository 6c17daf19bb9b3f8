#pragma once
// The catalog's record of one asset or one bundle.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetType.h"
#include "engine/content/CatalogData.h"

namespace engine {

struct ResourceLocation {
  std::string PrimaryKey;  // asset key, or bundle file name
  std::string InternalId;  // entry inside the bundle, or the bundle's path / URL
  AssetType ResourceType = AssetType::Any;
  std::vector<std::string> Labels;
  // The bundles an asset needs (bundle locations have none).
  std::vector<std::shared_ptr<const ResourceLocation>> Dependencies;
  // Request options; set on bundle locations only.
  std::shared_ptr<const BundleRequestOptions> Data;

  bool IsBundle() const { return Data != nullptr; }
};

using LocationPtr = std::shared_ptr<const ResourceLocation>;

// The file name of a path or URL: the text after its last "/" (or "\").
std::string FileNameOf(const std::string& pathOrUrl);

}  // namespace engine
