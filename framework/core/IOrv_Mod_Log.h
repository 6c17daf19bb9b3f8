#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "framework/core/IOrv_Module.h"
#include "framework/core/Orv_Format.h"
#include "framework/core/Orv_Guard.h"

namespace Orv_Runtime {

// "Any object" handed to the unformatted log operations: its text is written as it is.
class Orv_LogObject {
 public:
  Orv_LogObject(const char* text) : m_Text(text ? text : "") {}
  Orv_LogObject(std::string text) : m_Text(std::move(text)) {}
  Orv_LogObject(std::string_view text) : m_Text(text) {}
  Orv_LogObject(const std::exception& e) : m_Text(e.what()) {}
  static Orv_LogObject FromException(std::exception_ptr e) { return Orv_LogObject(Orv_ExceptionText(e)); }
  const std::string& Text() const { return m_Text; }

 private:
  std::string m_Text;
};

using Orv_LogParams = Orv_FormatArgs;

// Warnings and errors go to the console with a time stamp and colour markup; the
// informational operations are accepted and write nothing. The *InMainThread forms may be
// called from any thread and are written in the module's tick.

// Nothing here throws or blocks on output.
class IOrv_Mod_Log : public IOrv_Module {
 public:
  virtual void Log(std::string_view s, const Orv_LogParams& p) = 0;
  virtual void Log(std::string_view s, engine::Color color, const Orv_LogParams& p) = 0;
  virtual void Log(const Orv_LogObject& o) = 0;
  virtual void LogWarning(std::string_view s, const Orv_LogParams& p) = 0;
  virtual void LogWarning(const Orv_LogObject& o) = 0;
  virtual void LogError(std::string_view s, const Orv_LogParams& p) = 0;
  virtual void LogError(const Orv_LogObject& o) = 0;
  virtual void LogFiled(const Orv_LogObject& o) = 0;
  virtual void LogInMainThread(std::string_view s, const Orv_LogParams& p) = 0;
  virtual void LogErrorInMainThread(std::string_view s, const Orv_LogParams& p) = 0;
};

}  // namespace Orv_Runtime
