#pragma once
// MD5 digests as 32 hexadecimal digits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orv_Runtime {

class MD5Util {
 public:
  // Of the UTF-8 bytes of a text; nothing for a null text.
  static std::optional<std::string> ComputeHash(const std::string* sourceText, bool toUpper = false);
  static std::string ComputeHash(std::string_view sourceText, bool toUpper = false);
  // Of raw bytes; "" for null data.
  static std::string ComputeHash(const std::vector<uint8_t>* data, bool toUpper = false);
  static std::string ComputeHash(const std::vector<uint8_t>& data, bool toUpper = false);
};

}  // namespace Orv_Runtime
