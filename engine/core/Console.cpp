/*
 * Sends each log line to the installed sink or, without one, to standard error, and keeps a
 * bounded history of warnings and errors. One mutex guards the sink, the info switch and the
 * history, so they can be used from several threads.
 */
#include "engine/core/Console.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
constexpr size_t kRecentLimit = 64;
struct ConsoleState {
  std::mutex mutex;
  Console::Sink sink;
  bool infoEnabled = true;
  std::deque<std::string> recent;
};
ConsoleState& State() {
  static ConsoleState s;
  return s;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "[info] ";
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
  }
  return "";
}
}  // namespace

void Console::Info(const std::string& line) { Write(LogLevel::Info, line); }
void Console::Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Console::Error(const std::string& line) { Write(LogLevel::Error, line); }

void Console::Write(LogLevel level, const std::string& line) {
  auto& s = State();
  Sink sink;
  {
    std::lock_guard lock(s.mutex);
    if (level == LogLevel::Info && !s.infoEnabled) return;
    if (level != LogLevel::Info) {
      // Recorded without the level prefix and before output; the 65th line pushes out the oldest.
      s.recent.push_back(line);
      while (s.recent.size() > kRecentLimit) s.recent.pop_front();
    }
    // Copied so the call below runs unlocked: a sink that logs or calls SetSink would otherwise
    // deadlock on this non-recursive mutex. A replaced sink may still receive a line already on
    // its way.
    sink = s.sink;
    if (!sink) {
      std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
      return;
    }
  }
  sink(level, line);
}

Console::Sink Console::SetSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  auto old = std::move(s.sink);
  s.sink = std::move(sink);
  return old;
}

void Console::SetInfoEnabled(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.infoEnabled = on;
}

std::vector<std::string> Console::RecentProblems() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return {s.recent.begin(), s.recent.end()};
}

void Console::ClearRecent() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.recent.clear();
}

}  // namespace engine
