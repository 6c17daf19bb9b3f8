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
#include <optional>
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

// The largest catalog a store may serve; a longer one is refused from its announced length.
inline constexpr std::size_t kMaxCatalogBytes = std::size_t(8) << 20;

class HttpRemoteCatalog : public IRemoteCatalog {
 public:
  // cacheDir: the folder of the record of the current catalog (its hash file); empty: the
  // data directory's catalog folder.
  explicit HttpRemoteCatalog(std::string cacheDir = {});

  // Fetches the hash file at the catalog's remote location. The catalog is named as having
  // an update when its hash differs from the one the current-catalog record holds.
  void CheckForUpdates(ContentCatalog& catalog, CheckDone done) override;
  // Downloads the named catalogs (only kRemoteCatalogName exists) and checks each against
  // the hash the store publishes. Nothing is applied or written: the downloaded catalog
  // waits in Downloaded() until its bundles are in and the caller switches to it.
  void UpdateCatalogs(ContentCatalog& catalog, const std::vector<std::string>& catalogs,
                      UpdateDone done) override;

  struct DownloadedCatalog {
    std::string m_Json;  // the bytes as served
    std::string m_Hash;  // their MD5, as published
    CatalogData m_Data;
  };
  // The catalog of the last successful UpdateCatalogs (none before).
  const std::optional<DownloadedCatalog>& Downloaded() const { return *m_Downloaded; }

  const std::string& CacheDir() const { return m_CacheDir; }
  int m_TimeoutSeconds = 15;
  int m_StallSeconds = 8;

  static std::string DefaultCacheDir();

 private:
  std::string m_CacheDir;
  // Shared with the requests in flight, which may outlive this object.
  std::shared_ptr<std::optional<DownloadedCatalog>> m_Downloaded =
      std::make_shared<std::optional<DownloadedCatalog>>();
};

}  // namespace engine
