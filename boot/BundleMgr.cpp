/*
 * Keeps downloaded bundles as plain files in one folder, with a marker file per base name that
 * holds the path of the version in use, and answers whether a bundle is cached or ships with the
 * application. CacheBundle stores a download, CheckCachedBundle tests a stored file, and KeepOnly
 * prunes the folder after a content switch. Nothing in memory lists the cache, so these methods
 * ask the disk. The list of shipped bundles is separate and is filled by Initialize.
 */
#include "boot/BundleMgr.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "boot/FileUtil.h"
#include "engine/content/BuiltinResources.h"
#include "engine/content/BundleArchive.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"

namespace fs = std::filesystem;

std::unique_ptr<BundleMgr> BundleMgr::instance;

// Parsing runs with exceptions off, so bad JSON comes back as a discarded value and ends in a
// runtime_error like a wrong type. An absent field keeps its default; a list may also be null, but
// a null AllRemote is refused.
BuildInBundleConfig BuildInBundleConfig::FromJson(const std::string& text) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error("not a JSON object");
  BuildInBundleConfig c;
  if (auto it = j.find("AllRemote"); it != j.end()) {
    if (!it->is_boolean()) throw std::runtime_error("\"AllRemote\" must be true or false");
    c.AllRemote = it->get<bool>();
  }
  auto list = [&](const char* name, std::vector<std::string>& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array())
      throw std::runtime_error(std::string("\"") + name + "\" must be an array of strings");
    for (const auto& s : *it) {
      if (!s.is_string())
        throw std::runtime_error(std::string("\"") + name + "\" must be an array of strings");
      out.push_back(s.get<std::string>());
    }
  };
  list("BuildInNames", c.BuildInNames);
  list("RemoteNames", c.RemoteNames);
  return c;
}

BundleMgr& BundleMgr::Instance() {
  if (!instance) instance.reset(new BundleMgr());
  return *instance;
}

// References taken from Instance() earlier must not be used after this, and the next instance has
// no BuildInConfig until Initialize runs.
void BundleMgr::ResetInstance() { instance.reset(); }

BundleMgr::BundleMgr() {
  const fs::path data = engine::AppInfo::persistentDataPath();
  catalogPath = (data / engine::ContentCatalog::kCatalogCacheFolder).string();
  bundleCachePath = (data / kBundleCacheFolder).string();
  std::error_code ec;
  fs::create_directories(catalogPath, ec);
  fs::create_directories(bundleCachePath, ec);
  if (ec)
    engine::Console::Error("BundleMgr: cannot create the bundle cache \"" + bundleCachePath +
                           "\": " + ec.message());
  // Markers name the cache by its canonical path, whatever form of it the data folder was
  // given in ("d", "./d", a link to it), so that every start recognises its own versions.
  if (auto canonical = fs::weakly_canonical(bundleCachePath, ec); !ec) bundleCachePath = canonical.string();
  // Leftovers of writes a crash interrupted; the files they were replacing are intact.
  for (auto it = fs::directory_iterator(bundleCachePath, ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    if (it->path().filename().string().find(".tmp-") != std::string::npos) fs::remove(it->path(), ec);
}

bool BundleMgr::Initialize() {
  std::string error;
  auto text = engine::BuiltinResources::LoadText(kBuildInConfigPath, &error);
  if (!text) {
    engine::Console::Error("BundleMgr: " + error);
    return false;
  }
  try {
    // Assigned only after the whole record has parsed, so a bad one leaves BuildInConfig as it
    // was.
    BuildInConfig = std::make_shared<BuildInBundleConfig>(BuildInBundleConfig::FromJson(*text));
  } catch (const std::exception& ex) {
    engine::Console::Error(std::string("BundleMgr: \"") + kBuildInConfigPath + "\": " + ex.what());
    return false;
  }
  return true;
}

bool BundleMgr::IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length 3 is given because the set itself contains a NUL, at which a plain C string would
  // end.
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool BundleMgr::IsBundleCache(const std::string& bundleName) const {
  if (!IsPlainFileName(bundleName)) return false;
  std::error_code ec;
  return fs::is_regular_file(fs::path(bundleCachePath) / bundleName, ec);
}

// Cuts at the last underscore, so a base name may hold underscores itself: "ui_main_3f" gives
// "ui_main". A name without one gives "", which callers take as having no version.
std::string BundleMgr::GetUniqueBundleName(const std::string& bundlename) {
  if (bundlename.empty()) return "";
  const size_t cut = bundlename.rfind('_');
  return cut == std::string::npos ? "" : bundlename.substr(0, cut);
}

// With ui_1 cached and the marker ui naming it, caching ui_2 writes ui_2, points the marker at it
// and then deletes ui_1. With keepOtherVersions it stops once the file is written.
bool BundleMgr::CacheBundle(const std::string& bundlename, const std::vector<uint8_t>& bytes,
                            bool keepOtherVersions) {
  if (!IsPlainFileName(bundlename)) {
    engine::Console::Error("BundleMgr: refusing to cache a bundle named \"" + bundlename +
                           "\" (not a plain file name)");
    return false;
  }
  const fs::path dir = bundleCachePath;
  const fs::path p = dir / bundlename;
  std::string error;
  if (!FileUtil::WriteAllBytesAtomic(p.string(), bytes, &error)) {
    engine::Console::Error("BundleMgr: " + error);
    return false;
  }
  const std::string base = GetUniqueBundleName(bundlename);
  if (base.empty()) return true;       // no version in the name: nothing to keep track of
  if (keepOtherVersions) return true;  // the marker moves when the content switches
  const fs::path marker = dir / base;
  std::error_code ec;
  fs::path old;
  // Read before the marker is overwritten, as the previous version is looked up nowhere else.
  if (fs::is_regular_file(marker, ec)) old = ::base::ReadFile(marker.string()).value_or("");
  // The marker moves to the new file before the old one goes, so it never names a
  // missing file.
  if (!FileUtil::WriteAllTextAtomic(marker.string(), p.string(), &error)) {
    engine::Console::Error("BundleMgr: " + error);
    return false;
  }
  // Only an earlier version of this very bundle, inside the cache, is ever deleted; the
  // cache may have been named by another path form when the marker was written.
  const std::string oldName = old.filename().string();
  // An error in resolving either path counts as a different folder, so in doubt the old file
  // stays.
  auto sameFolder = [&](const fs::path& a) {
    std::error_code e1, e2;
    const fs::path ca = fs::weakly_canonical(a, e1), cb = fs::weakly_canonical(dir, e2);
    return !e1 && !e2 && ca == cb;
  };
  // Caching the same version again finds its own name in the marker; without the name comparison
  // the file just written would be deleted.
  if (!old.empty() && IsPlainFileName(oldName) && oldName != bundlename &&
      GetUniqueBundleName(oldName) == base && sameFolder(old.parent_path()) &&
      fs::is_regular_file(dir / oldName, ec))
    fs::remove(dir / oldName, ec);
  return true;
}

// The cheap test comes first: a file of 990 bytes where 1000 are expected is damaged without being
// read for its CRC. With size 0 and crc 0, a file whose size can be read is Sound.
BundleMgr::CacheState BundleMgr::CheckCachedBundle(const std::string& bundleName, int64_t size, uint32_t crc,
                                                   std::string* why) {
  if (!IsBundleCache(bundleName)) return CacheState::Missing;
  const std::string path = (fs::path(bundleCachePath) / bundleName).string();
  std::string problem;
  std::error_code ec;
  const auto actual = fs::file_size(path, ec);
  if (ec) {
    problem = "cannot read its size: " + ec.message();
  } else if (size > 0 && static_cast<int64_t>(actual) != size) {
    problem = std::to_string(actual) + " bytes instead of " + std::to_string(size);
  } else if (crc != 0) {
    std::string error;
    auto bytes = ::base::ReadFileBytes(path, &error);
    if (!bytes)
      problem = error;
    else if (const uint32_t got = engine::Crc32(bytes->data(), bytes->size()); got != crc)
      problem = "CRC " + std::to_string(got) + " instead of " + std::to_string(crc);
  }
  if (problem.empty()) return CacheState::Sound;
  if (why) *why = problem;
  engine::Console::Warning("BundleMgr: cached bundle \"" + bundleName + "\" is damaged (" + problem +
                           "); it is moved aside");
  MoveAside(bundleName);
  return CacheState::Damaged;
}

void BundleMgr::MoveAside(const std::string& bundleName) {
  if (!IsPlainFileName(bundleName)) return;
  const fs::path from = fs::path(bundleCachePath) / bundleName;
  std::error_code ec;
  // The rename replaces an earlier damaged copy of the same name. If it fails the file is deleted
  // instead, so that it is not found under its own name again.
  fs::rename(from, fs::path(bundleCachePath) / (bundleName + kDamagedSuffix), ec);
  if (ec) fs::remove(from, ec);
}

// Names that are not cached are skipped and get no marker; a list without a cached name therefore
// empties the folder. Given ui_2, a folder of ui, ui_1, ui_2 and map_1.damaged keeps ui and ui_2.
void BundleMgr::KeepOnly(const std::vector<std::string>& bundleNames) {
  const fs::path dir = bundleCachePath;
  std::set<std::string> keep, markers;
  std::string error;
  for (const auto& name : bundleNames) {
    if (!IsPlainFileName(name) || !IsBundleCache(name)) continue;
    keep.insert(name);
    const std::string base = GetUniqueBundleName(name);
    if (base.empty() || keep.count(base)) continue;
    if (!FileUtil::WriteAllTextAtomic((dir / base).string(), (dir / name).string(), &error))
      engine::Console::Warning("BundleMgr: " + error);
    markers.insert(base);
  }
  std::error_code ec;
  // Collected first and deleted after the walk, since it is unspecified whether a directory
  // iterator notices entries removed meanwhile.
  std::vector<fs::path> drop;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!keep.count(name) && !markers.count(name)) drop.push_back(it->path());
  }
  for (const auto& p : drop) fs::remove_all(p, ec);
}

bool BundleMgr::CheckIsBuildInBundle(const std::string& bundleName) const {
  if (!BuildInConfig) return false;
  const auto& n = BuildInConfig->BuildInNames;
  return std::find(n.begin(), n.end(), bundleName) != n.end();
}

// Goes by AllRemote and RemoteNames alone, so a bundle in neither list counts as in the
// application here but not in CheckIsBuildInBundle. Without a config the two also differ: yes
// here, no there.
bool BundleMgr::CheckBundleInAppRes(const std::string& bundleName) const {
  if (!BuildInConfig) return true;
  if (BuildInConfig->AllRemote) return false;
  const auto& n = BuildInConfig->RemoteNames;
  return std::find(n.begin(), n.end(), bundleName) == n.end();
}
