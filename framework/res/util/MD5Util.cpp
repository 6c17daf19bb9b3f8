#include "framework/res/util/MD5Util.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "framework/res/util/ByteUtils.h"

namespace Orv_Runtime {
namespace {

std::string Digest(const void* data, size_t size, bool toUpper) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data, size, md, &length, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5Util: the digest could not be computed");
  return ByteUtils::ToHex(ByteUtils::Bytes(md, md + length), toUpper ? "X2" : "x2");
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
