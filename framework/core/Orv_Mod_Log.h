#pragma once
#include <deque>
#include <memory>
#include <mutex>

#include "framework/core/IOrv_Mod_Log.h"
#include "framework/core/LogMessenger.h"
#include "framework/core/Orv_Pool.h"

namespace Orv_Runtime {

class Orv_Mod_Log : public IOrv_Mod_Log {
 public:
  engine::Task Initialize() override;
  void Running(float elapseSeconds, float realElapseSeconds) override;

  void Log(std::string_view, const Orv_LogParams&) override {}
  void Log(std::string_view, engine::Color, const Orv_LogParams&) override {}
  void Log(const Orv_LogObject&) override {}
  void LogWarning(std::string_view s, const Orv_LogParams& p) override;
  void LogWarning(const Orv_LogObject& o) override;
  void LogError(std::string_view s, const Orv_LogParams& p) override;
  void LogError(const Orv_LogObject& o) override;
  void LogFiled(const Orv_LogObject&) override {}
  void LogInMainThread(std::string_view s, const Orv_LogParams& p) override;
  void LogErrorInMainThread(std::string_view s, const Orv_LogParams& p) override;

  // The local date and time as the console lines show it ("12/30/2026 15:04:05").
  static std::string NowText();

 private:
  void Enqueue(DebugLevel level, std::string_view s, const Orv_LogParams& p);
  void WriteError(const std::string& text);

  std::shared_ptr<Orv_Pool<LogMessenger>> m_MessengerPool;
  std::deque<std::shared_ptr<LogMessenger>> m_LogMessenger;
  std::mutex m_LogMessengerLock;
  std::deque<std::shared_ptr<LogMessenger>> m_Draining;  // reused by the tick
};

}  // namespace Orv_Runtime
