#pragma once
// Collects every console line while alive (the previous sink comes back at the end), for
// tests that check what was logged.
#include <string>
#include <vector>

#include "engine/core/Console.h"

namespace quillet::test {

class ConsoleLines {
 public:
  ConsoleLines() {
    m_Prev =
        engine::Console::SetSink([this](engine::LogLevel, const std::string& l) { m_Lines.push_back(l); });
  }
  ~ConsoleLines() { engine::Console::SetSink(m_Prev); }
  ConsoleLines(const ConsoleLines&) = delete;
  ConsoleLines& operator=(const ConsoleLines&) = delete;

  // Lines containing `text`.
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& l : m_Lines) n += l.find(text) != std::string::npos;
    return n;
  }
  const std::vector<std::string>& All() const { return m_Lines; }

 private:
  std::vector<std::string> m_Lines;
  engine::Console::Sink m_Prev;
};

}  // namespace quillet::test
