#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace artgen {

// Straight (non-premultiplied) colour in 0..1 sRGB. Drawing code mixes in this
// space on purpose: the art is tuned by eye, not physically.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline float Mix(float a, float b, float t) { return a + (b - a) * t; }

inline Color Mix(const Color& a, const Color& b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

inline float SmoothStep(float e0, float e1, float x) {
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Multiplies the colour channels (alpha kept): >1 lightens, <1 darkens.
inline Color Shade(const Color& c, float f) {
  return {Clamp01(c.r * f), Clamp01(c.g * f), Clamp01(c.b * f), c.a};
}

// Moves the colour towards white by t.
inline Color Lighten(const Color& c, float t) { return Mix(c, Color{1, 1, 1, c.a}, t); }

}  // namespace artgen
