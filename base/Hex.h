#pragma once
// Hexadecimal digits of bytes: two per byte, most significant nibble first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class HexCase { Lower, Upper };

// The digit of a value 0..15.
inline char HexDigit(unsigned nibble, HexCase letters = HexCase::Lower) {
  return (letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef")[nibble & 15];
}

std::string HexEncode(const uint8_t* data, size_t size, HexCase letters = HexCase::Lower);
inline std::string HexEncode(const std::vector<uint8_t>& bytes, HexCase letters = HexCase::Lower) {
  return HexEncode(bytes.data(), bytes.size(), letters);
}
inline std::string HexEncode(std::string_view bytes, HexCase letters = HexCase::Lower) {
  return HexEncode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), letters);
}

}  // namespace base
