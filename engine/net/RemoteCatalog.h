#pragma once
// The content store: a plain web folder (a static server or a CDN) that the catalog updates
// from. Its layout:
//
//   <base>/catalog_168.hash   MD5 (hex) of the catalog file, fetched to check for updates
//   <base>/catalog_168.json   the catalog; every bundle's internal id is a URL
//   <base>/<bundle file>      every bundle, flat, by file name
//
// PublishContentStore writes that layout from a packed content folder; HttpRemoteCatalog
// reads it for the content catalog and keeps the downloaded catalog under the data
// directory, so the next start uses it without the network.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentCatalog.h"

namespace engine {

inline constexpr const char* kRemoteCatalogName = "catalog_168";

// Hex MD5 of some bytes (lower case).
std::string Md5HexOf(std::string_view bytes);

// Writes the store layout for the packed folder `packedDir` into `storeDir` (created when
// missing; files of the same names are replaced). `baseUrl` is the address the store will
// be served at; it is baked into the catalog the way a build bakes its remote load path,
// and the game maps it to its configured store anyway. False with *error on failure.
bool PublishContentStore(const std::string& packedDir, const std::string& storeDir,
                         const std::string& baseUrl, std::string* error);

class HttpRemoteCatalog : public IRemoteCatalog {
 public:
  // cacheDir: where downloaded catalogs are kept; empty: the data directory's catalog folder.
  explicit HttpRemoteCatalog(std::string cacheDir = {});

  // Fetches the hash file at the catalog's remote location. The catalog is named as having
  // an update when its hash differs from the one kept from the last download.
  void CheckForUpdates(ContentCatalog& catalog, CheckDone done) override;
  // Downloads the named catalogs (only kRemoteCatalogName exists), checks each against
  // the hash the store publishes, keeps it in the cache folder and applies it.
  void UpdateCatalogs(ContentCatalog& catalog, const std::vector<std::string>& catalogs,
                      UpdateDone done) override;

  const std::string& CacheDir() const { return m_CacheDir; }
  int m_TimeoutSeconds = 15;

  // Applies the catalog kept from an earlier update unless it is older (by content version)
  // than the one the catalog holds now, which happens after the application itself was
  // updated. True when applied; false without a kept catalog or on a bad one (*error).
  static bool ApplyCachedCatalog(ContentCatalog& catalog, const std::string& cacheDir,
                                 std::string* error = nullptr);
  static std::string DefaultCacheDir();

 private:
  std::string m_CacheDir;
};

}  // namespace engine
