#pragma once
// Byte and hexadecimal conversions. Multi-byte values are big-endian (most significant
// byte first). Reads and writes outside the buffer throw std::out_of_range.
#include <cstdint>
#include <string>
#include <vector>

namespace Orv_Runtime {

class ByteUtils {
 public:
  using Bytes = std::vector<uint8_t>;

  // Two upper-case hexadecimal digits ("X2").
  static std::string ToHex(uint8_t b);
  static std::string ToHex(const Bytes& bytes);
  // Each byte in a .NET-style number format: "X2", "x2", "X", "x" (digits = minimum width).
  static std::string ToHex(const Bytes& bytes, const std::string& format);
  static std::string ToHex(const Bytes& bytes, size_t offset, size_t count);

  // UTF-8 text of the bytes.
  static std::string ToStr(const Bytes& bytes);
  static std::string ToStr(const Bytes& bytes, size_t index, size_t count);
  static std::string Utf8ToStr(const Bytes& bytes);
  static std::string Utf8ToStr(const Bytes& bytes, size_t index, size_t count);

  static void WriteToUint(Bytes& buffer, size_t offset, uint32_t value);
  static void WriteToInt(Bytes& buffer, size_t offset, int32_t value);
  static void WriteToShort(Bytes& buffer, size_t offset, int16_t value);
  static void WriteToUShort(Bytes& buffer, size_t offset, uint16_t value);
  static void WriteToByte(Bytes& buffer, size_t offset, uint8_t value);

  static uint32_t ReadToUint(const Bytes& buffer, size_t offset);
  static int32_t ReadToInt(const Bytes& buffer, size_t offset);
  static uint16_t ReadToUShort(const Bytes& buffer, size_t offset);
};

}  // namespace Orv_Runtime
