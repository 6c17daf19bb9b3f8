#pragma once
#include <cstdint>
#include <functional>

#include "game/model/UT_Random.h"

class UT_CommonTool {
 public:
  // Four bytes from the operating system's cryptographic random source, read as a
  // little-endian signed 32-bit integer.
  static int32_t GetRandomSeed();

  // A fresh generator seeded by GetRandomSeed(): what every random choice of the game uses.
  static UT_Random NewRandom() { return UT_Random(GetRandomSeed()); }

  // Tests replace the seed source to make draws reproducible; production never does.
  class ScopedSeedSource {
   public:
    explicit ScopedSeedSource(std::function<int32_t()> source);
    ~ScopedSeedSource();
    ScopedSeedSource(const ScopedSeedSource&) = delete;
    ScopedSeedSource& operator=(const ScopedSeedSource&) = delete;

   private:
    std::function<int32_t()> m_Previous;
  };

  // Reads a seed as GetRandomSeed does, from four given bytes.
  static int32_t SeedFromBytes(const unsigned char bytes[4]);
};
