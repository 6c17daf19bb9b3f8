/*
 * Computes MD5 digests with OpenSSL, as raw bytes or as hex text made from them by HexEncode; a
 * digest that cannot be computed throws instead of returning an empty result.
 */
#include "base/Hash.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "base/Hex.h"

namespace base {

std::vector<uint8_t> Md5(const void* data, size_t size) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data, size, digest, &length, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("the MD5 digest could not be computed");
  return std::vector<uint8_t>(digest, digest + length);
}

std::string Md5Hex(std::string_view bytes) { return HexEncode(Md5(bytes.data(), bytes.size())); }

std::string Md5Hex(const std::vector<uint8_t>& bytes) { return HexEncode(Md5(bytes.data(), bytes.size())); }

}  // namespace base
