/*
 * Collects the figures of one program run and writes them out as JSON. Log lines arrive through a
 * console sink that the constructor installs and the destructor takes out again, reaching the
 * report through g_Active; the other figures are fed in by the caller. Frame intervals go into a
 * fixed histogram, from which ToJson derives the percentiles.
 */
#include "game/autoplay/RunReport.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "engine/core/Console.h"

namespace {
RunReport* g_Active = nullptr;
engine::Console::Sink g_Previous;
}  // namespace

RunReport::RunReport() {
  if (g_Active) return;  // one tap at a time; a second report only counts frames
  g_Active = this;
  m_Tapped = true;
  g_Previous = engine::Console::SetSink([](engine::LogLevel level, const std::string& line) {
    if (g_Active) {
      if (level == engine::LogLevel::Error) ++g_Active->m_Errors;
      if (level == engine::LogLevel::Warning) ++g_Active->m_Warnings;
    }
    // Lines are passed on to the earlier sink, or printed here when there was none, so counting
    // them does not swallow them.
    if (g_Previous) {
      g_Previous(level, line);
    } else {
      const char* tag = level == engine::LogLevel::Error     ? "[error] "
                        : level == engine::LogLevel::Warning ? "[warning] "
                                                             : "";
      std::fprintf(stderr, "%s%s\n", tag, line.c_str());
    }
  });
}

RunReport::~RunReport() {
  // A report that did not tap must leave the sink and g_Active alone, since they belong to another
  // one.
  if (!m_Tapped) return;
  engine::Console::SetSink(g_Previous);
  g_Previous = nullptr;
  g_Active = nullptr;
}

void RunReport::Observe(int completeNum, int best, bool playing, int runsStarted) {
  // Handled before the boards, so that the new run's count is measured from zero.
  if (runsStarted != m_LastRunStarted) {
    // A new run, whether the last one completed boards or not.
    m_Runs += std::max(0, runsStarted - m_LastRunStarted);
    m_LastRunStarted = runsStarted;
    m_LastComplete = 0;
  }
  if (playing && completeNum > m_LastComplete) {
    // Adds only the growth since the last call: a count going from 2 to 5 adds 3, and a repeated 5
    // adds nothing.
    m_Boards += completeNum - m_LastComplete;
    m_LastComplete = completeNum;
  }
  if (best > m_Best) m_Best = best;
}

namespace {
constexpr double kBinMs = 0.1;
constexpr size_t kBins = 10000;  // up to one second
}  // namespace

void RunReport::CountFrameInterval(double ms) {
  if (m_Intervals.empty()) m_Intervals.assign(kBins, 0);
  // An interval of 12.34 ms lands in bin 123. Negative values go to bin 0, and the upper limit is
  // compared as a double so that a huge value is never cast.
  const double bin = ms < 0 ? 0 : ms / kBinMs;
  m_Intervals[bin >= double(kBins - 1) ? kBins - 1 : static_cast<size_t>(bin)]++;
  ++m_IntervalCount;
}

double RunReport::FrameIntervalPercentile(double fraction) const {
  if (m_IntervalCount == 0) return 0;
  // With 200 intervals and a fraction of 0.95, the walk stops at the bin where the running count
  // reaches 190.
  const double want = fraction * double(m_IntervalCount);
  double seen = 0;
  for (size_t i = 0; i < m_Intervals.size(); ++i) {
    seen += m_Intervals[i];
    if (seen >= want) return double(i + 1) * kBinMs;  // the bin's upper edge
  }
  return double(kBins) * kBinMs;
}

// Judges a bin by its lower edge, so the result is exact to one bin width.
long RunReport::FramesOver(double ms) const {
  long n = 0;
  for (size_t i = 0; i < m_Intervals.size(); ++i)
    if (double(i) * kBinMs >= ms) n += m_Intervals[i];
  return n;
}

std::string RunReport::ToJson() const {
  nlohmann::ordered_json j;
  j["boards_completed"] = m_Boards;
  j["best"] = m_Best;
  j["runs"] = m_Runs;
  j["settlements"] = m_Settlements;
  j["ended_on_clock"] = m_EndedOnClock;
  j["ended_no_moves"] = m_EndedNoMoves;
  j["gave_up"] = m_GaveUp;
  j["language"] = m_Language;
  j["frames"] = m_Frames;
  j["seconds"] = m_Seconds;
  j["errors"] = m_Errors;
  j["warnings"] = m_Warnings;
  // A negative value means the start screen was never marked, and the key is then left out.
  if (m_StartScreenMs >= 0) j["start_screen_ms"] = m_StartScreenMs;
  j["texture_mb_peak"] = static_cast<double>(m_TexturePeak) / (1024.0 * 1024.0);
  j["frame_interval_p50_ms"] = FrameIntervalPercentile(0.50);
  j["frame_interval_p95_ms"] = FrameIntervalPercentile(0.95);
  j["frame_interval_p99_ms"] = FrameIntervalPercentile(0.99);
  j["frames_over_20ms"] = FramesOver(20.0);
  return j.dump(2) + "\n";
}

bool RunReport::Write(const std::string& path, std::string& error) const {
  std::string why;
  if (base::WriteFileAtomic(path, ToJson(), &why)) return true;
  error = "cannot write the report: " + why;
  return false;
}
