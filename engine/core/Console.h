#pragma once
// Console channels of the engine. Thread-safe; the sink can be replaced (tests capture it,
// the debug overlay mirrors it).
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Console {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Info(const std::string& line);
  static void Warning(const std::string& line);
  static void Error(const std::string& line);
  static void Write(LogLevel level, const std::string& line);

  // Replaces the output (standard error by default); returns the previous sink.
  // An empty sink restores standard error.
  static Sink SetSink(Sink sink);
  // Silences the info channel (on by default).
  static void SetInfoEnabled(bool on);
  // The most recent warning and error lines, oldest first (at most 64 are kept).
  static std::vector<std::string> RecentProblems();
  static void ClearRecent();
};

}  // namespace engine
