#pragma once
// Writes a zip archive whose bytes depend only on the entries given: fixed time stamps,
// fixed attributes, entries in the order added.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct BundleEntry {
  std::string name;
  std::vector<uint8_t> bytes;
  bool compress = true;  // deflate; already-compressed media are stored as they are
};

// Writes `entries` to `path` (replaced when present). Throws std::runtime_error naming the
// archive on failure.
void WriteBundle(const std::string& path, const std::vector<BundleEntry>& entries);

}  // namespace engine
