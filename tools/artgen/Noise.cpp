/*
 * Produces seeded random numbers and smooth noise without global state, so equal arguments give
 * equal results. Both fractal sums add octaves of Interp, which blends hashed values from the four
 * corners of a lattice cell.
 */
#include "tools/artgen/Noise.h"

#include <cmath>

namespace artgen {

uint64_t Rng::Next() {
  // splitmix64
  uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
float Rng::Uniform() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

namespace {

float Lattice(int x, int y, uint32_t seed) {
  uint32_t h =
      static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0x7fffff) - 1.0f;
}

// The slope is zero at 0 and 1, so neighbouring cells join without a crease.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float Interp(float x, float y, uint32_t seed, int period) {
  int ix = static_cast<int>(std::floor(x));
  int iy = static_cast<int>(std::floor(y));
  float fx = Fade(x - ix), fy = Fade(y - iy);
  // The second modulo handles negative cells: with period 4, -1 becomes 3.
  auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
  float a = Lattice(wrap(ix), wrap(iy), seed);
  float b = Lattice(wrap(ix + 1), wrap(iy), seed);
  float c = Lattice(wrap(ix), wrap(iy + 1), seed);
  float d = Lattice(wrap(ix + 1), wrap(iy + 1), seed);
  float top = a + (b - a) * fx;
  float bottom = c + (d - c) * fx;
  return top + (bottom - top) * fy;
}

}  // namespace

float ValueNoise(float x, float y, uint32_t seed) { return Interp(x, y, seed, 0); }

float Fbm(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 1013u);
    norm += amp;
    x *= 2.03f;
    y *= 2.03f;
    amp *= 0.5f;
  }
  // Dividing by the summed amplitudes keeps the range independent of octaves, which must be at
  // least 1.
  return sum / norm;
}

float TileNoise(float x, float y, int period, uint32_t seed) { return Interp(x, y, seed, period); }

float TileFbm(float x, float y, int period, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * TileNoise(x, y, period, seed + static_cast<uint32_t>(i) * 1013u);
    norm += amp;
    x *= 2;
    y *= 2;
    // Period doubles along with the coordinates, so every octave repeats over the same tile.
    period *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

}  // namespace artgen
