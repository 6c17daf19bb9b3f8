#include "framework/res/util/ByteUtils.h"

#include <cctype>
#include <stdexcept>

#include "base/Hex.h"

namespace Orv_Runtime {
namespace {

void Require(size_t size, size_t offset, size_t count, const char* what) {
  if (offset > size || count > size - offset) {
    throw std::out_of_range(std::string("ByteUtils.") + what + ": " + std::to_string(count) +
                            " bytes at offset " + std::to_string(offset) + " exceed the buffer of " +
                            std::to_string(size));
  }
}

std::string FormatByte(uint8_t b, bool upper, size_t width) {
  const base::HexCase letters = upper ? base::HexCase::Upper : base::HexCase::Lower;
  std::string s;
  if (b >= 16) s += base::HexDigit(b >> 4, letters);
  s += base::HexDigit(b & 15, letters);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

void WriteBigEndian(ByteUtils::Bytes& buffer, size_t offset, uint32_t value, size_t count, const char* what) {
  Require(buffer.size(), offset, count, what);
  for (size_t i = 0; i < count; ++i)
    buffer[offset + i] = static_cast<uint8_t>(value >> (8 * (count - 1 - i)));
}

uint32_t ReadBigEndian(const ByteUtils::Bytes& buffer, size_t offset, size_t count, const char* what) {
  Require(buffer.size(), offset, count, what);
  uint32_t v = 0;
  for (size_t i = 0; i < count; ++i) v = (v << 8) | buffer[offset + i];
  return v;
}

}  // namespace

std::string ByteUtils::ToHex(uint8_t b) { return FormatByte(b, true, 2); }

std::string ByteUtils::ToHex(const Bytes& bytes) { return ToHex(bytes, 0, bytes.size()); }

std::string ByteUtils::ToHex(const Bytes& bytes, const std::string& format) {
  if (format.empty() || (format[0] != 'X' && format[0] != 'x'))
    throw std::invalid_argument("ByteUtils.ToHex: unsupported format \"" + format + "\"");
  size_t width = 0;
  for (size_t i = 1; i < format.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(format[i])))
      throw std::invalid_argument("ByteUtils.ToHex: unsupported format \"" + format + "\"");
    width = width * 10 + static_cast<size_t>(format[i] - '0');
    if (width > 64) throw std::invalid_argument("ByteUtils.ToHex: width too large in \"" + format + "\"");
  }
  std::string s;
  for (uint8_t b : bytes) s += FormatByte(b, format[0] == 'X', width);
  return s;
}

std::string ByteUtils::ToHex(const Bytes& bytes, size_t offset, size_t count) {
  Require(bytes.size(), offset, count, "ToHex");
  std::string s;
  s.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) s += FormatByte(bytes[offset + i], true, 2);
  return s;
}

std::string ByteUtils::ToStr(const Bytes& bytes) { return ToStr(bytes, 0, bytes.size()); }

std::string ByteUtils::ToStr(const Bytes& bytes, size_t index, size_t count) {
  Require(bytes.size(), index, count, "ToStr");
  return std::string(reinterpret_cast<const char*>(bytes.data()) + index, count);
}

std::string ByteUtils::Utf8ToStr(const Bytes& bytes) { return ToStr(bytes); }
std::string ByteUtils::Utf8ToStr(const Bytes& bytes, size_t index, size_t count) {
  return ToStr(bytes, index, count);
}

void ByteUtils::WriteToUint(Bytes& b, size_t o, uint32_t v) { WriteBigEndian(b, o, v, 4, "WriteToUint"); }
void ByteUtils::WriteToInt(Bytes& b, size_t o, int32_t v) {
  WriteBigEndian(b, o, static_cast<uint32_t>(v), 4, "WriteToInt");
}
void ByteUtils::WriteToShort(Bytes& b, size_t o, int16_t v) {
  WriteBigEndian(b, o, static_cast<uint16_t>(v), 2, "WriteToShort");
}
void ByteUtils::WriteToUShort(Bytes& b, size_t o, uint16_t v) { WriteBigEndian(b, o, v, 2, "WriteToUShort"); }
void ByteUtils::WriteToByte(Bytes& b, size_t o, uint8_t v) { WriteBigEndian(b, o, v, 1, "WriteToByte"); }

uint32_t ByteUtils::ReadToUint(const Bytes& b, size_t o) { return ReadBigEndian(b, o, 4, "ReadToUint"); }
int32_t ByteUtils::ReadToInt(const Bytes& b, size_t o) {
  return static_cast<int32_t>(ReadBigEndian(b, o, 4, "ReadToInt"));
}
uint16_t ByteUtils::ReadToUShort(const Bytes& b, size_t o) {
  return static_cast<uint16_t>(ReadBigEndian(b, o, 2, "ReadToUShort"));
}

}  // namespace Orv_Runtime
