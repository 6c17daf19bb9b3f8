#pragma once
// The bundle cache on the device and the list of bundles that ship inside the application.
//
// Layout under the persistent data directory:
//   <catalog cache folder>/    catalogs the content catalog downloads
//   ab/<bundle file name>      one cached bundle, bytes exactly as downloaded
//   ab/<base name>             marker: the full path of the cached version of that bundle
// Bundle file names are <base name>_<version hash>, so the cache keeps one version per base.
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct BuildInBundleConfig {
  bool AllRemote = false;
  std::vector<std::string> BuildInNames;
  std::vector<std::string> RemoteNames;

  // Reads the JSON record by field name; throws std::runtime_error naming the bad field.
  static BuildInBundleConfig FromJson(const std::string& text);
};

class BundleMgr {
 public:
  static inline const char* kBundleCacheFolder = "ab";
  static inline const char* kDamagedSuffix = ".damaged";
  static inline const char* kBuildInConfigPath = "Version/BuildInBundleConfig";

  static BundleMgr& Instance();
  // Drops the instance so that the next Instance() starts again (tests, data dir change).
  static void ResetInstance();

  // Reads the built-in bundle list. False (with an error line) when it is missing or bad;
  // BuildInConfig then stays empty.
  bool Initialize();
  const std::string& GetBundleCachePath() const { return bundleCachePath; }
  const std::string& GetCatalogPath() const { return catalogPath; }

  bool IsBundleCache(const std::string& bundleName) const;
  // Stores a downloaded bundle and makes it the one cached version of its base name (the
  // previous version's file is deleted, unless keepOtherVersions: an update in progress
  // keeps what the current content uses until it has switched). Written atomically. False
  // (with an error line) when the name is not a plain file name or the write fails.
  bool CacheBundle(const std::string& bundlename, const std::vector<uint8_t>& bytes,
                   bool keepOtherVersions = false);

  // Whether a cached bundle is there and whole: its size (when size > 0) and its CRC-32
  // (when crc != 0) match. A file that is there but fails the check is moved aside
  // ("<name>.damaged") so that it never counts again; *why then says what was wrong.
  enum class CacheState { Missing, Sound, Damaged };
  CacheState CheckCachedBundle(const std::string& bundleName, int64_t size, uint32_t crc,
                               std::string* why = nullptr);
  // Moves a cached bundle aside (it is kept once, for a look at what went wrong).
  void MoveAside(const std::string& bundleName);
  // After a switch to new content: the cache keeps exactly the bundles named (their markers
  // rewritten); every other version, marker and leftover is deleted.
  void KeepOnly(const std::vector<std::string>& bundleNames);
  bool CheckIsBuildInBundle(const std::string& bundleName) const;
  bool CheckBundleInAppRes(const std::string& bundleName) const;
  static std::string GetUniqueBundleName(const std::string& bundlename);
  // A name a catalog may give a bundle: no folder separators, no "." or "..", no NUL.
  static bool IsPlainFileName(const std::string& name);

  std::string bundleCachePath;
  std::string catalogPath;
  std::shared_ptr<BuildInBundleConfig> BuildInConfig;

 private:
  BundleMgr();
  static std::unique_ptr<BundleMgr> instance;
};
