#pragma once
// Frame timing, filled in by the host once per frame.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime() { return s_DeltaTime; }  // scaled
  static float unscaledDeltaTime() { return s_UnscaledDeltaTime; }
  static float timeScale() { return s_TimeScale; }
  static void SetTimeScale(float scale) { s_TimeScale = scale < 0 ? 0 : scale; }
  static double time() { return s_Time; }  // scaled seconds since start
  static double unscaledTime() { return s_UnscaledTime; }
  static double realtimeSinceStartup();  // wall clock (fixed-dt: simulated)
  static uint64_t frameCount() { return s_FrameCount; }

  // The host advances the clock by one frame of unscaled seconds.
  static void Advance(float unscaledSeconds);
  // Fixed-step mode makes realtimeSinceStartup() follow the simulated clock.
  static void SetFixedStep(bool on) { s_FixedStep = on; }
  static bool FixedStep() { return s_FixedStep; }
  static void Reset();

 private:
  static inline float s_DeltaTime = 0;
  static inline float s_UnscaledDeltaTime = 0;
  static inline float s_TimeScale = 1;
  static inline double s_Time = 0;
  static inline double s_UnscaledTime = 0;
  static inline uint64_t s_FrameCount = 0;
  static inline bool s_FixedStep = false;
};

}  // namespace engine
