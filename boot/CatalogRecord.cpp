/*
 * Stores downloaded catalogs under names made from their hash and keeps a small record file that
 * says which one is current. LoadCurrent follows the record to the catalog, hashes the text again
 * and parses it only when the hash agrees. Switch replaces the current catalog and clears out the
 * others, while Drop removes just the record. All state is in the folder passed in, so calls share
 * nothing in memory.
 */
#include "boot/CatalogRecord.h"

#include <cctype>
#include <filesystem>
#include <vector>

#include "base/Files.h"
#include "boot/FileUtil.h"
#include "engine/net/RemoteCatalog.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadText(const fs::path& path) { return base::ReadFile(path.string()); }

std::string Trim(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

// The hash becomes part of a file name, so a record holding separators or other characters must
// not pass. The length is only bounded, not fixed to that of an MD5.
bool IsHex(const std::string& s) {
  if (s.empty() || s.size() > 128) return false;
  for (unsigned char c : s)
    if (!std::isxdigit(c)) return false;
  return true;
}

}  // namespace

std::string CatalogRecord::CatalogFile(const std::string& dir, const std::string& hash) {
  return (fs::path(dir) / (std::string(engine::kRemoteCatalogName) + "_" + hash + ".json")).string();
}

std::string CatalogRecord::RecordFile(const std::string& dir) {
  return (fs::path(dir) / (std::string(engine::kRemoteCatalogName) + ".hash")).string();
}

std::string CatalogRecord::CurrentHash(const std::string& dir) {
  auto text = ReadText(RecordFile(dir));
  if (!text) return "";
  const std::string hash = Trim(*text);
  return IsHex(hash) ? hash : "";
}

std::optional<CatalogRecord::Kept> CatalogRecord::LoadCurrent(const std::string& dir, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Kept> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Having no record is a normal state, so *error is left alone here; callers tell it from a bad
  // record that way.
  if (!fs::exists(RecordFile(dir))) return std::nullopt;
  const std::string hash = CurrentHash(dir);
  if (hash.empty()) return fail(RecordFile(dir) + " does not name a catalog");
  const std::string file = CatalogFile(dir, hash);
  auto text = ReadText(file);
  // A record of the earlier layout sits beside the catalog it names.
  if (!text) text = ReadText(fs::path(dir) / (std::string(engine::kRemoteCatalogName) + ".json"));
  if (!text) return fail("the catalog " + file + " named by " + RecordFile(dir) + " is missing");
  // Text found under either layout passes this test, so a cut or mixed-up file is never parsed.
  if (engine::Md5HexOf(*text) != hash) return fail(file + " does not match its hash");
  try {
    return Kept{engine::ParseCatalog(*text), hash};
  } catch (const std::exception& e) {
    return fail(file + ": " + e.what());
  }
}

// The hash is taken as given and not computed here; a wrong one would be written, and LoadCurrent
// would then refuse the catalog.
bool CatalogRecord::Switch(const std::string& dir, const std::string& json, const std::string& hash,
                           std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string file = CatalogFile(dir, hash);
  if (!FileUtil::WriteAllTextAtomic(file, json, error)) return false;
  if (!FileUtil::WriteAllTextAtomic(RecordFile(dir), hash, error)) return false;
  // The switch is done: every other catalog (older ones, the earlier layout) goes.
  const std::string keep = fs::path(file).filename().string();
  const std::string record = fs::path(RecordFile(dir)).filename().string();
  std::vector<fs::path> old;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Only names starting with the catalog name are candidates, so unrelated files in the folder
    // stay.
    if (name != keep && name != record && name.rfind(engine::kRemoteCatalogName, 0) == 0)
      old.push_back(it->path());
  }
  // A failed removal does not undo the switch: the record decides what is current, and the next
  // Switch tries the leftovers again.
  for (const auto& p : old) fs::remove(p, ec);
  return true;
}

void CatalogRecord::Drop(const std::string& dir) {
  std::error_code ec;
  fs::remove(RecordFile(dir), ec);
}
