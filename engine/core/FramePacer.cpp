#include "engine/core/FramePacer.h"

#if defined(__linux__)
#include <cerrno>
#include <ctime>
#else
#include <thread>
#endif

namespace engine {

FramePacer::Clock::time_point FramePacer::Schedule(Clock::time_point frameStart, Clock::duration budget) {
  if (!m_HaveDue || frameStart > m_Due + budget || frameStart + budget < m_Due) m_Due = frameStart;
  m_HaveDue = true;
  m_Due += budget;
  return m_Due;
}

void FramePacer::SleepUntil(Clock::time_point due) {
#if defined(__linux__)
  // steady_clock is CLOCK_MONOTONIC here: an absolute sleep on it wakes at the due time
  // itself (within the timer slack), however long the sleep was interrupted or delayed.
  static_assert(Clock::is_steady);
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(due.time_since_epoch()).count();
  if (ns <= 0) return;
  timespec at{};
  at.tv_sec = static_cast<time_t>(ns / 1000000000);
  at.tv_nsec = static_cast<long>(ns % 1000000000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
#else
  std::this_thread::sleep_until(due);
#endif
}

}  // namespace engine
