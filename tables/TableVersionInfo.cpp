/*
 * Reads, writes and compares the version records that decide which copy of a table is used. Parse
 * turns JSON into an ordered list of names and versions, and ToJson writes it back.
 * CompTableVersion looks a table up in two records with Find, then splits both versions into hash
 * and number.
 */
#include "tables/TableVersionInfo.h"

#include <charconv>

#include "tables/cfg/Json.h"

const std::string* TableVersionInfo::Find(const std::string& tpl) const {
  for (const auto& [name, version] : Versions)
    if (name == tpl) return &version;
  return nullptr;
}

std::optional<TableVersionInfo> TableVersionInfo::Parse(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<TableVersionInfo> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Exceptions are turned off, so malformed text comes back as a discarded value.
  cfg::Json root = cfg::Json::parse(text, nullptr, false);
  if (root.is_discarded()) return fail("not valid JSON");
  if (root.is_null()) return fail("");
  if (!root.is_object()) return fail("expected an object with a \"Versions\" member");
  TableVersionInfo info;
  auto it = root.find("Versions");
  // An absent or null "Versions" is a valid record that lists no tables.
  if (it == root.end() || it->is_null()) return info;
  if (!it->is_object()) return fail("Versions: expected an object");
  for (auto& [name, version] : it->items()) {
    if (!version.is_string()) return fail("Versions." + name + ": expected a string");
    if (info.Find(name)) continue;  // the first of a repeated name is kept
    info.Versions.emplace_back(name, version.get<std::string>());
  }
  return info;
}

std::string TableVersionInfo::ToJson() const {
  cfg::Json versions = cfg::Json::object();
  for (const auto& [name, version] : Versions) versions[name] = version;
  cfg::Json root = cfg::Json::object();
  root["Versions"] = versions;
  return root.dump();
}

namespace {

// Requires exactly one dash: "3fa2-4" gives "3fa2" and "4", while "4" and "a-b-4" are rejected,
// which makes the comparison return 0.
bool SplitVersion(const std::string& v, std::string& hash, std::string& number) {
  auto dash = v.find('-');
  if (dash == std::string::npos || v.find('-', dash + 1) != std::string::npos) return false;
  hash = v.substr(0, dash);
  number = v.substr(dash + 1);
  return true;
}

// An unreadable edition number counts as 0.
long long ReadNumber(const std::string& s) {
  long long value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return 0;
  return value;
}

}  // namespace

int CompTableVersion(const TableVersionInfo* a, const TableVersionInfo* b, const std::string& tpl) {
  // A missing record loses to a present one, whatever that one lists.
  if (!a && !b) return 0;
  if (!b) return 1;
  if (!a) return -1;
  const std::string* va = a->Find(tpl);
  const std::string* vb = b->Find(tpl);
  if (!va && !vb) return 0;
  if (va && vb && *va == *vb) return 0;
  // A listed table beats an unlisted one before the version format is looked at.
  if (!vb) return 1;
  if (!va) return -1;
  std::string hashA, numberA, hashB, numberB;
  if (!SplitVersion(*va, hashA, numberA) || !SplitVersion(*vb, hashB, numberB)) return 0;
  // Editions compare as numbers: "01" and "1" are the same edition.
  const long long editionA = ReadNumber(numberA), editionB = ReadNumber(numberB);
  // Both parts must differ for a winner: "a-4" against "b-5" gives -1, but "a-4" against "a-5" and
  // "a-4" against "b-4" give 0.
  if (hashA == hashB || editionA == editionB) return 0;
  return editionA > editionB ? 1 : -1;
}
