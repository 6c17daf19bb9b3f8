/*
 * Remembers the console that was enabled last and hands out the newest problem lines from Console,
 * at most kMaxLines of them.
 */
#include "engine/core/DebugConsole.h"

#include "engine/core/Console.h"

namespace engine {
namespace {
DebugConsole* g_Active = nullptr;
}

std::vector<std::string> DebugConsole::VisibleLines() const {
  auto lines = Console::RecentProblems();
  if (lines.size() > static_cast<size_t>(kMaxLines)) lines.erase(lines.begin(), lines.end() - kMaxLines);
  return lines;
}

DebugConsole* DebugConsole::Active() { return g_Active; }
void DebugConsole::OnEnable() { g_Active = this; }
void DebugConsole::OnDisable() {
  // Another console may have been enabled since; its pointer must stay.
  if (g_Active == this) g_Active = nullptr;
}

}  // namespace engine
