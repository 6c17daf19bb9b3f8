#include "framework/res/util/MD5Util.h"

#include <memory>
#include <stdexcept>

#include "base/Hash.h"
#include "base/Hex.h"
#include "framework/res/util/ByteUtils.h"

namespace Orv_Runtime {
namespace {

std::string Digest(const void* data, size_t size, bool toUpper) {
  return base::HexEncode(base::Md5(data, size), toUpper ? base::HexCase::Upper : base::HexCase::Lower);
}

}  // namespace

std::optional<std::string> MD5Util::ComputeHash(const std::string* sourceText, bool toUpper) {
  if (!sourceText) return std::nullopt;
  return ComputeHash(std::string_view(*sourceText), toUpper);
}

std::string MD5Util::ComputeHash(std::string_view sourceText, bool toUpper) {
  return Digest(sourceText.data(), sourceText.size(), toUpper);
}

std::string MD5Util::ComputeHash(const std::vector<uint8_t>* data, bool toUpper) {
  if (!data) return "";
  return ComputeHash(*data, toUpper);
}

std::string MD5Util::ComputeHash(const std::vector<uint8_t>& data, bool toUpper) {
  return Digest(data.data(), data.size(), toUpper);
}

}  // namespace Orv_Runtime
