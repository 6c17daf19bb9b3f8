#pragma once
// The game's uniform generator: small, cheap to seed (every draw site takes a fresh one)
// and unbiased. Next(a, b) is a uniform integer in [a, b), and a itself when b equals a.
#include <cstdint>
#include <stdexcept>
#include <string>

class UT_Random {
 public:
  explicit UT_Random(int32_t seed) {
    // SplitMix64 spreads the 32-bit seed over the 128-bit state, so nearby seeds give
    // unrelated sequences.
    uint64_t x = static_cast<uint32_t>(seed);
    for (uint32_t& word : m_State) {
      x += 0x9E3779B97F4A7C15ull;
      uint64_t z = x;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = static_cast<uint32_t>(z ^ (z >> 31));
    }
    if ((m_State[0] | m_State[1] | m_State[2] | m_State[3]) == 0) m_State[0] = 1;
  }

  int32_t Next(int32_t minValue, int32_t maxValue) {
    if (minValue > maxValue) {
      throw std::invalid_argument("UT_Random.Next: minValue " + std::to_string(minValue) +
                                  " is greater than maxValue " + std::to_string(maxValue));
    }
    uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(maxValue) - minValue);
    if (range == 0) return minValue;
    return static_cast<int32_t>(static_cast<int64_t>(minValue) + Bounded(range));
  }

 private:
  // xoshiro128**.
  uint32_t NextU32() {
    const uint32_t result = Rotl(m_State[1] * 5, 7) * 9;
    const uint32_t t = m_State[1] << 9;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = Rotl(m_State[3], 11);
    return result;
  }
  // Lemire's multiply-and-reject: uniform in [0, range) without modulo bias.
  uint32_t Bounded(uint32_t range) {
    uint64_t m = static_cast<uint64_t>(NextU32()) * range;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < range) {
      const uint32_t threshold = (0u - range) % range;
      while (low < threshold) {
        m = static_cast<uint64_t>(NextU32()) * range;
        low = static_cast<uint32_t>(m);
      }
    }
    return static_cast<uint32_t>(m >> 32);
  }
  static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

  uint32_t m_State[4];
};
