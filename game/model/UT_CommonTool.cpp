#include "game/model/UT_CommonTool.h"

#include <openssl/err.h>
#include <openssl/rand.h>
#include <sys/random.h>

#include <stdexcept>
#include <utility>

namespace {

std::function<int32_t()>& SeedOverride() {
  static std::function<int32_t()> source;
  return source;
}

}  // namespace

int32_t UT_CommonTool::SeedFromBytes(const unsigned char bytes[4]) {
  uint32_t v = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
               (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  return static_cast<int32_t>(v);
}

int32_t UT_CommonTool::GetRandomSeed() {
  if (auto& source = SeedOverride()) return source();
  unsigned char bytes[4];
  // The kernel's source first (one system call); OpenSSL's generator, seeded from the same
  // source, if the call is not available.
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
      ERR_clear_error();
      throw std::runtime_error("GetRandomSeed: no cryptographic random source available");
    }
  }
  return SeedFromBytes(bytes);
}

UT_CommonTool::ScopedSeedSource::ScopedSeedSource(std::function<int32_t()> source)
    : m_Previous(std::exchange(SeedOverride(), std::move(source))) {}

UT_CommonTool::ScopedSeedSource::~ScopedSeedSource() { SeedOverride() = std::move(m_Previous); }
