#pragma once
// Settings of a content folder, read from its optional "pack.json":
// {
//   "labels": { "TableDatas": ["TableDatas"], "Windows/Start/": ["Start"] },
//   "remote": { "url": "https://cdn.example/content", "bundles": ["windows_extra"] },
//   "bundleTimeout": 120, "bundleRetryCount": 2
// }
// A label rule whose folder has no "/" matches a folder of that name at any depth; one
// ending in "/" matches keys starting with that path. Files in a folder named
// "TableDatas" always carry the label "TableDatas".
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillet::pack {

struct PackConfig {
  std::map<std::string, std::vector<std::string>> labelRules;
  std::string remoteUrl;
  std::set<std::string> remoteBundles;  // base names
  // Seconds a whole bundle download may take, and how often a failed one is tried again:
  // enough for a slow phone connection, never unbounded.
  int bundleTimeout = 120;
  int bundleRetryCount = 2;

  std::vector<std::string> LabelsFor(const std::string& key) const;
};

// Reads `<source>/pack.json` when present; throws std::runtime_error naming the file.
PackConfig ReadPackConfig(const std::filesystem::path& source);

}  // namespace quillet::pack
