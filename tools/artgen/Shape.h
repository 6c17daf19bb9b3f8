#pragma once

#include <algorithm>
#include <cmath>

namespace artgen {

// Signed distances in pixels: negative inside, positive outside. Coverage()
// turns one into a one-pixel anti-aliased edge.

inline float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Edge softened over `soft` pixels (for glows, soft highlights).
inline float SoftCoverage(float d, float soft) {
  return std::clamp(0.5f - d / std::max(soft, 1.0f), 0.0f, 1.0f);
}

inline float RoundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
  r = std::min({r, hw, hh});
  float qx = std::fabs(x - cx) - hw + r;
  float qy = std::fabs(y - cy) - hh + r;
  float ox = std::max(qx, 0.0f);
  float oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

inline float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Distance to a segment of thickness 2*r (rounded caps).
inline float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - r;
}

// A four-pointed sparkle: an astroid-like star of radius r.
inline float Sparkle(float x, float y, float cx, float cy, float r) {
  float ax = std::fabs(x - cx) / r, ay = std::fabs(y - cy) / r;
  // |x|^0.5 + |y|^0.5 = 1 is the outline; the value is scaled back to pixels
  // roughly.
  float v = std::sqrt(ax) + std::sqrt(ay);
  return (v - 1.0f) * r * 0.5f;
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }

}  // namespace artgen

namespace artgen {

// Equilateral triangle pointing up with "radius" r (half the side length), y
// down.
inline float Triangle(float x, float y, float cx, float cy, float r) {
  const float k = std::sqrt(3.0f);
  float px = std::fabs(x - cx) - r;
  float py = -(y - cy) + r / k;
  if (px + k * py > 0.0f) {
    float nx = (px - k * py) / 2.0f;
    float ny = (-k * px - py) / 2.0f;
    px = nx;
    py = ny;
  }
  px -= std::clamp(px, -2.0f * r, 0.0f);
  float len = std::hypot(px, py);
  return py < 0 ? len : -len;
}

// Square of half-size h rotated by 45 degrees, corner radius rr.
inline float Diamond(float x, float y, float cx, float cy, float h, float rr) {
  const float s = 0.70710678f;
  float u = ((x - cx) + (y - cy)) * s;
  float v = ((x - cx) - (y - cy)) * s;
  return RoundBox(u, v, 0, 0, h, h, rr);
}

}  // namespace artgen
