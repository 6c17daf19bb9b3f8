/*
 * Encodes bytes as text by shifting out each high nibble, then letting HexDigit mask the low one.
 */
#include "base/Hex.h"

namespace base {

std::string HexEncode(const uint8_t* data, size_t size, HexCase letters) {
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out.push_back(HexDigit(data[i] >> 4, letters));
    out.push_back(HexDigit(data[i], letters));
  }
  return out;
}

}  // namespace base
