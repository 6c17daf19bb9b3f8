#pragma once

#include <cstdint>

namespace artgen {

// Deterministic pseudo-random numbers: every piece of art and sound takes its
// own fixed seed, so a run reproduces the same bytes.
class Rng {
 public:
  explicit Rng(uint64_t seed) : m_State(seed) {}
  uint64_t Next();
  // Uniform in [0, 1).
  float Uniform();
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

 private:
  uint64_t m_State;
};

// Smooth value noise in about [-1, 1] on a lattice of unit cells.
float ValueNoise(float x, float y, uint32_t seed);
// Fractal sum of octaves of value noise, result in about [-1, 1].
float Fbm(float x, float y, uint32_t seed, int octaves);
// Value noise that repeats every `period` cells in x and y.
float TileNoise(float x, float y, int period, uint32_t seed);
float TileFbm(float x, float y, int period, uint32_t seed, int octaves);

}  // namespace artgen
