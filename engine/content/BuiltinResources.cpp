/*
 * Looks up shipped text files below one root folder, trying a fixed list of extensions and
 * returning the first file that exists. The root is process-wide state, read afresh on each
 * lookup.
 */
#include "engine/content/BuiltinResources.h"

#include <filesystem>

#include "base/Files.h"
#include "engine/content/BundleArchive.h"
#include "engine/core/AppInfo.h"

namespace engine {
namespace {
std::string g_Root;
}

// An empty root brings back the application's content path.
void BuiltinResources::SetRoot(std::string root) { g_Root = std::move(root); }
std::string BuiltinResources::Root() { return g_Root.empty() ? AppInfo::contentPath() : g_Root; }

std::optional<std::string> BuiltinResources::LoadText(const std::string& path, std::string* error) {
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') {
    if (error) *error = "\"" + path + "\" is not a built-in resource path";
    return std::nullopt;
  }
  const std::string base = Root() + "/" + path;
  for (const char* ext : {".json", ".txt", ".bytes", ""}) {
    const std::string file = base + ext;
    std::error_code ec;
    // The error_code overload does not throw; a missing file or a folder just moves on to the next
    // extension.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::string why;
    auto bytes = base::ReadFileBytes(file, &why);
    // A file that exists but cannot be read ends the search, so a later extension never hides the
    // failure.
    if (!bytes) {
      if (error) *error = why;
      return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
  }
  if (error) *error = "the built-in resource \"" + path + "\" is missing from " + Root();
  return std::nullopt;
}

}  // namespace engine
