#pragma once
// A start that cannot reach the game's start screen: bad content, or a bundle cache that
// could not be repaired. The message goes to the boot screen and to standard error, and
// the process ends with ExitCode() instead of 0.
#include <string>

class BootFailure {
 public:
  static constexpr int kBadContent = 2;
  // The first report wins; later ones are only logged.
  static void Report(const std::string& message, int exitCode = kBadContent);
  static bool Failed() { return s_Code != 0; }
  static int ExitCode() { return s_Code; }
  static const std::string& Message() { return s_Message; }
  static void Reset() {
    s_Code = 0;
    s_Message.clear();
  }

 private:
  static inline int s_Code = 0;
  static inline std::string s_Message;
};
