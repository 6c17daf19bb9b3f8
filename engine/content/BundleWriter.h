#pragma once
// Writes a zip archive whose bytes depend only on the entries given: fixed time stamps,
// fixed attributes, entries in the order added.
#include <cstdint>
#include <string>
#include <vector>

namespace quillet::pack {

struct ZipEntry {
  std::string name;
  std::vector<uint8_t> bytes;
  bool compress = true;  // deflate; already-compressed media are stored as they are
};

// Writes `entries` to `path` (replaced when present). Throws std::runtime_error naming the
// archive on failure.
void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);

}  // namespace quillet::pack
