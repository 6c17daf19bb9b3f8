#pragma once
// Versions of the table files: file name (without extension) to "hash-number", where the
// number grows with each edition. Stored as {"Versions": {"TplMap": "3fa2c1d0-4", ...}}.
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TableVersionInfo {
 public:
  // In file order, which is the order a remote check walks them in.
  std::vector<std::pair<std::string, std::string>> Versions;

  // The version string of a table, or null when it is not listed.
  const std::string* Find(const std::string& tpl) const;

  // Parses a version text. A JSON null gives nothing without an error (an empty record, as
  // a server may answer); anything malformed gives nothing and, when asked, says why.
  static std::optional<TableVersionInfo> Parse(const std::string& text, std::string* error = nullptr);
  std::string ToJson() const;
};

// 1 when `a` holds the newer version of `tpl`, -1 when `b` does, 0 when equal or undecidable.
int CompTableVersion(const TableVersionInfo* a, const TableVersionInfo* b, const std::string& tpl);
