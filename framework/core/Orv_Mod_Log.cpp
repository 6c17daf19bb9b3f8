#include "framework/core/Orv_Mod_Log.h"

#include <ctime>
#include <stdexcept>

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

void Orv_Mod_Log::LogError(std::string_view s, const Orv_LogParams& p) {
  const std::string text = Compose(s, p);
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
  // are exactly those queued at the moment of the swap, in queue order.
  std::exception_ptr failure;
  for (auto& entry : m_Draining) {
    try {
      if (entry->Level == DebugLevel::LogError)
        LogError("<color=blue> [delay] </color> " + entry->LogString, entry->LogParams);
      else
        Log("<color=blue> [delay] </color> " + entry->LogString, entry->LogParams);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
    entry->BackPool();
  }
  m_Draining.clear();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace Orv_Runtime
