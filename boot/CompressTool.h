#pragma once
// gzip (RFC 1952) in memory, interoperable with the gzip command.
#include <cstdint>
#include <vector>

class CompressTool {
 public:
  static std::vector<uint8_t> Compress(const std::vector<uint8_t>& content);
  // All members of the stream, decompressed. Throws std::runtime_error on data that is not
  // gzip or is cut short.
  static std::vector<uint8_t> UnCompress(const std::vector<uint8_t>& content);
};
