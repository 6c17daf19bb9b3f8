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
  // Seeds are drawn a block at a time: board generation takes a fresh generator for every
  // cell it tries, and a system call for each would cost more than the board itself.
  // The kernel's source first; OpenSSL's generator, seeded from the same source, if the
  // call is not available.
  struct Block {
    unsigned char bytes[256];
    size_t used = sizeof bytes;
  };
  thread_local Block block;
  if (block.used + 4 > sizeof block.bytes) {
    if (getrandom(block.bytes, sizeof block.bytes, 0) != static_cast<ssize_t>(sizeof block.bytes)) {
      if (RAND_bytes(block.bytes, sizeof block.bytes) != 1) {
        ERR_clear_error();
        throw std::runtime_error("GetRandomSeed: no cryptographic random source available");
      }
    }
    block.used = 0;
  }
  const int32_t seed = SeedFromBytes(block.bytes + block.used);
  block.used += 4;
  return seed;
}

UT_CommonTool::ScopedSeedSource::ScopedSeedSource(std::function<int32_t()> source)
    : m_Previous(std::exchange(SeedOverride(), std::move(source))) {}

UT_CommonTool::ScopedSeedSource::~ScopedSeedSource() { SeedOverride() = std::move(m_Previous); }
