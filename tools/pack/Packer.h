#pragma once
// quillet-pack: turns a content folder into the packed content the game reads: zip
// bundles named <base>_<hash>, the catalog, sprite atlases for "Atlas" folders, the
// built-in bundle list and the version record.
//
// Source layout rules:
//  - every file is an asset whose key is its path below the source folder;
//  - images below a folder named "Atlas" are packed into sprite atlases (see AtlasKey.h);
//  - "<image>.meta" beside an image holds its sprite settings (pivot, border, pixelsPerUnit);
//  - "pack.json" at the top holds labels and remote bundles (see PackConfig);
//  - "Version/Version.json" at the top, when present, is the version record;
//  - hidden files, "*.md", "CMakeLists.txt" and "pack.json" are not content.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillet::pack {

struct PackOptions {
  std::filesystem::path source;
  std::filesystem::path output;
  std::string appVersion = "1.0.0";
  std::string resVersion = "1";
  // Path of the `quillet-tables` tool; when set, the table folders are checked with it.
  std::string tablesTool;
  // Off only to make damaged content on purpose (tests of how the game survives it): the
  // table folders are then packed without the game's own table validation.
  bool validateTables = true;
};

struct PackReport {
  size_t assets = 0;
  size_t bundles = 0;
  size_t atlases = 0;
  size_t atlasSprites = 0;
  uint64_t bytes = 0;
};

// Every problem found in the source, one per line, each naming its file.
class PackError : public std::runtime_error {
 public:
  explicit PackError(std::vector<std::string> problems);
  const std::vector<std::string>& Problems() const { return m_Problems; }

 private:
  std::vector<std::string> m_Problems;
};

// Packs `options.source` into `options.output`. The output is replaced only when the whole
// pack succeeded; on failure it is left as it was. Throws PackError.
PackReport Pack(const PackOptions& options);

// Base name of the bundle that holds a key: its first two folders, lower case.
std::string BundleBaseForKey(const std::string& key);

}  // namespace quillet::pack
