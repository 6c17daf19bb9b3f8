/*
 * Maps progress to an eased value without keeping state: the input is clamped to 0..1, an unset
 * ease becomes the default, and a switch picks the formula. In-out curves other than the sine one
 * join two pieces that meet at 0.5 when t is 0.5. The bounce cases share one helper built from
 * parabolas.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float EvaluateEase(Ease ease, float t, float s) {
  t = std::clamp(t, 0.f, 1.f);
  if (ease == Ease::Unset) ease = kDefaultEase;
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 + 4 * std::pow(t - 1, 3.f);
    case Ease::InQuart:
      return std::pow(t, 4.f);
    case Ease::OutQuart:
      return 1 - std::pow(t - 1, 4.f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * std::pow(t, 4.f) : 1 - 8 * std::pow(t - 1, 4.f);
    case Ease::InQuint:
      return std::pow(t, 5.f);
    case Ease::OutQuint:
      return 1 + std::pow(t - 1, 5.f);
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * std::pow(t, 5.f) : 1 + 16 * std::pow(t - 1, 5.f);
    case Ease::InExpo:
      // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly
      // 0.
      return t == 0 ? 0 : std::pow(2.f, 10 * (t - 1));
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? 0.5f * std::pow(2.f, 20 * t - 10) : 1 - 0.5f * std::pow(2.f, -20 * t + 10);
    case Ease::InCirc:
      // The clamp above keeps the square root's argument from going negative.
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t))
                      : 0.5f * (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1);
    case Ease::InElastic:
      if (t == 0 || t == 1) return t;
      return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      if (t == 0 || t == 1) return t;
      const float c = 2 * kPi / 4.5f;
      return t < 0.5f ? -0.5f * std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)
                      : 0.5f * std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) + 1;
    }
    case Ease::InBack:
      // Dips below 0 while t < s / (s + 1), about 0.63 for the default overshoot.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      const float s2 = s * 1.525f;
      if (t < 0.5f) {
        const float u = 2 * t;
        return 0.5f * (u * u * ((s2 + 1) * u - s2));
      }
      const float u = 2 * t - 2;
      return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
    }
    case Ease::InBounce:
      // The out curve turned around in both time and value.
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
  }
  // Reached only when ease holds a value outside the enumerators; progress then stays linear.
  return t;
}

}  // namespace engine
