/*
 * Advance adds each frame to an unscaled total and, multiplied by the time scale, to a scaled one:
 * 0.02 seconds at scale 0.5 add 0.01 to the latter.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {
namespace {
const auto g_Start = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup() {
  if (s_FixedStep) return s_UnscaledTime;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_Start).count();
}

void Time::Advance(float unscaledSeconds) {
  s_UnscaledDeltaTime = unscaledSeconds;
  s_DeltaTime = unscaledSeconds * s_TimeScale;
  s_UnscaledTime += unscaledSeconds;
  s_Time += s_DeltaTime;
  ++s_FrameCount;
}

// Fixed-step mode and the wall clock's starting point are left as they are.
void Time::Reset() {
  s_DeltaTime = s_UnscaledDeltaTime = 0;
  s_TimeScale = 1;
  s_Time = s_UnscaledTime = 0;
  s_FrameCount = 0;
}

}  // namespace engine
