#pragma once
// The downloaded catalogs on the device and the one record of which is current.
//
//   <catalog cache folder>/catalog_168_<md5>.json   a downloaded catalog, named by its MD5
//   <catalog cache folder>/catalog_168.hash         the record: the MD5 of the current one
//
// A switch writes the new catalog file first and the record last (each through a synced
// temporary file renamed into place), so a kill at any moment leaves the record naming a
// catalog that is there whole: the old one or the new one. Older catalogs go only after.
#include <optional>
#include <string>

#include "engine/content/CatalogData.h"

class CatalogRecord {
 public:
  struct Kept {
    engine::CatalogData m_Data;
    std::string m_Hash;
  };

  // The current catalog, or none without a record. A record whose catalog is missing,
  // does not match its hash or does not parse gives none with *error set.
  static std::optional<Kept> LoadCurrent(const std::string& dir, std::string* error);
  // The MD5 the record names ("" without one).
  static std::string CurrentHash(const std::string& dir);
  // Makes `json` (whose MD5 is `hash`) the current catalog; false with *error when it
  // cannot be written, and the record then still names the old catalog.
  static bool Switch(const std::string& dir, const std::string& json, const std::string& hash,
                     std::string* error);
  // Forgets the current catalog (the record goes; the shipped content is used).
  static void Drop(const std::string& dir);

  static std::string CatalogFile(const std::string& dir, const std::string& hash);
  static std::string RecordFile(const std::string& dir);
};
