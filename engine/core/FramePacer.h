#pragma once
// When the next frame is due, and the wait for it. Frames are paced from one due time to the
// next on an absolute clock, not from the end of each frame's work: the time a frame spends
// working and presenting comes out of its own budget instead of adding to it, and the wait
// is one sleep to the due time (no spinning on a counter).
#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // The due time of the frame after the one that started at `frameStart`, `budget` after
  // the last due time. A frame late by more than a whole budget (a stall, the first frame)
  // or far ahead of its schedule (the clock stepped) starts the schedule over from its own
  // start instead of racing to catch up.
  Clock::time_point Schedule(Clock::time_point frameStart, Clock::duration budget);
  // The next Schedule starts over (pacing was held, the frame rate changed).
  void Reset() { m_HaveDue = false; }

  // Sleeps until `due` on the monotonic clock (at once when it has passed).
  static void SleepUntil(Clock::time_point due);

 private:
  Clock::time_point m_Due{};
  bool m_HaveDue = false;
};

}  // namespace engine
