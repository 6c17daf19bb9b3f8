#pragma once
// The summary of one program run for --report: boards completed over all runs, the best
// count, the number of runs, frames, seconds, and the warning and error lines logged.
// Observe() is fed once per frame with the run's counters; the console is tapped for the
// problem lines.
#include <cstdint>
#include <string>
#include <vector>

#include "game/model/Game.h"

class RunReport {
 public:
  RunReport();
  ~RunReport();
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;

  // The counters of the run in play: maps completed in it, the best count, whether a run is
  // being played (the game screen is up), and the number of runs started so far
  // (Game::RunsStarted), so that a run that ends with no board still counts.
  void Observe(int completeNum, int best, bool playing, int runsStarted);
  // Whether the settlement screen is up; each showing counts once.
  void ObserveSettlement(bool shown) {
    if (shown && !m_SettlementShown) ++m_Settlements;
    m_SettlementShown = shown;
  }
  // The run's end reason, once a frame: each run that ends is counted once by its reason.
  void ObserveEnd(RunEnd reason) {
    if (reason != m_LastEnd) {
      if (reason == RunEnd::TimeUp) ++m_EndedOnClock;
      if (reason == RunEnd::NoMoves) ++m_EndedNoMoves;
      if (reason == RunEnd::GaveUp) ++m_GaveUp;
    }
    m_LastEnd = reason;
  }
  // The language the texts were shown in ("Chinese", "English").
  void SetLanguage(std::string language) { m_Language = std::move(language); }
  void CountFrame() { ++m_Frames; }
  // Wall-clock milliseconds from the program's start to the first frame of the start
  // screen; recorded once.
  void MarkStartScreen(double wallMs) {
    if (m_StartScreenMs < 0) m_StartScreenMs = wallMs;
  }
  void SetSeconds(double seconds) { m_Seconds = seconds; }
  // Wall-clock milliseconds between the ends of two consecutive frames (the pacing a player
  // sees); kept as a histogram, so an hour-long run costs no more than a short one.
  void CountFrameInterval(double ms);
  // The interval below which `fraction` of the counted intervals fall (0 without any), to
  // the histogram's resolution of 0.1 ms.
  double FrameIntervalPercentile(double fraction) const;
  long FramesOver(double ms) const;
  // Bytes held by textures this frame (decoded pixels and renderer copies); the peak is kept.
  void ObserveTextureBytes(size_t bytes) {
    if (bytes > m_TexturePeak) m_TexturePeak = bytes;
  }

  int BoardsCompleted() const { return m_Boards; }
  int Runs() const { return m_Runs; }
  int Best() const { return m_Best; }
  long Frames() const { return m_Frames; }
  int Errors() const { return m_Errors; }
  int Warnings() const { return m_Warnings; }
  int Settlements() const { return m_Settlements; }
  int EndedOnClock() const { return m_EndedOnClock; }
  int EndedNoMoves() const { return m_EndedNoMoves; }
  int GaveUp() const { return m_GaveUp; }

  std::string ToJson() const;
  // Written atomically; false with a message naming the file.
  bool Write(const std::string& path, std::string& error) const;

 private:
  int m_Boards = 0;
  int m_Runs = 0;
  int m_Best = 0;
  int m_LastComplete = 0;
  int m_LastRunStarted = 0;
  long m_Frames = 0;
  double m_Seconds = 0;
  int m_Errors = 0;
  int m_Warnings = 0;
  bool m_Tapped = false;
  int m_Settlements = 0;
  double m_StartScreenMs = -1;
  bool m_SettlementShown = false;
  size_t m_TexturePeak = 0;
  std::vector<uint32_t> m_Intervals;  // count per 0.1 ms; the last bin holds all longer ones
  long m_IntervalCount = 0;
  RunEnd m_LastEnd = RunEnd::None;
  int m_EndedOnClock = 0;
  int m_EndedNoMoves = 0;
  int m_GaveUp = 0;
  std::string m_Language;
};
