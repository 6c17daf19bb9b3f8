#include "framework/core/Orv_Mod_Log.h"

#include <ctime>
#include <stdexcept>
#include <string>

#include "engine/core/Console.h"
#include "framework/core/Orv.h"

namespace Orv_Runtime {
namespace {
std::string Compose(std::string_view s, const Orv_LogParams& p) {
  return p.empty() ? std::string(s) : Orv_Format(s, p);
}
}  // namespace

engine::Task Orv_Mod_Log::Initialize() {
  m_MessengerPool = Orv::Pool->GetPool<LogMessenger>();
  co_return;
}

std::string Orv_Mod_Log::NowText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &local);
  return buf;
}

void Orv_Mod_Log::LogWarning(std::string_view s, const Orv_LogParams& p) {
  const std::string text = Compose(s, p);
  engine::Console::Warning(Orv_Format("<color=green>{0}</color> -- {1}", {NowText(), text}));
}

void Orv_Mod_Log::LogWarning(const Orv_LogObject& o) { engine::Console::Warning(o.Text()); }

void Orv_Mod_Log::LogError(std::string_view s, const Orv_LogParams& p) { WriteError(Compose(s, p)); }

void Orv_Mod_Log::WriteError(const std::string& text) {
  engine::Console::Error(Orv_Format("<color=red>{0}</color> -- {1}", {NowText(), text}));
}

void Orv_Mod_Log::LogError(const Orv_LogObject& o) { engine::Console::Error(o.Text()); }

void Orv_Mod_Log::Enqueue(DebugLevel level, std::string_view s, const Orv_LogParams& p) {
  if (!m_MessengerPool) throw std::logic_error("Orv.Log used before its initialisation");
  // Taking the entry from its pool only constructs an object: no lock needed.
  std::shared_ptr<LogMessenger> entry = m_MessengerPool->Get();
  entry->LogString = s;
  entry->LogParams = p;
  entry->Level = level;
  std::lock_guard lock(m_LogMessengerLock);
  m_LogMessenger.push_back(std::move(entry));
}

void Orv_Mod_Log::LogInMainThread(std::string_view s, const Orv_LogParams& p) {
  Enqueue(DebugLevel::Log, s, p);
}

void Orv_Mod_Log::LogErrorInMainThread(std::string_view s, const Orv_LogParams& p) {
  Enqueue(DebugLevel::LogError, s, p);
}

void Orv_Mod_Log::Running(float, float) {
  {
    std::lock_guard lock(m_LogMessengerLock);
    if (m_LogMessenger.empty()) return;
    m_Draining.swap(m_LogMessenger);
  }
  // Written outside the lock, so producers never wait on the console; the entries taken
  // are exactly those queued at the moment of the swap, in queue order. The tick comes
  // first in the frame: an entry that cannot be formatted must not stop the modules after
  // it, so it is written as it stands, with a warning.
  for (auto& entry : m_Draining) {
    if (entry->Level == DebugLevel::LogError) {
      const std::string prefixed = "<color=blue> [delay] </color> " + entry->LogString;
      std::string text;
      try {
        text = Compose(prefixed, entry->LogParams);
      } catch (const std::exception& e) {
        LogWarning("a delayed log entry cannot be formatted (" + std::string(e.what()) +
                       "); it is written as it stands",
                   {});
        text = prefixed;
      }
      WriteError(text);
    }
    // The informational level writes nothing: there is nothing to format.
    entry->BackPool();
  }
  m_Draining.clear();
}

}  // namespace Orv_Runtime
