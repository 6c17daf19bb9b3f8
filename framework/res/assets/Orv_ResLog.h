#pragma once
// Log lines of the resource modules: through the framework log when it is up, otherwise
// straight to the engine console (warnings and errors only; the plain level is silent).
#include <string>

#include "engine/core/Console.h"
#include "framework/core/IOrv_Mod_Log.h"
#include "framework/core/Orv.h"

namespace Orv_Runtime::Orv_Space_Res {

inline void ResLog(const std::string& text) {
  if (Orv::Log) Orv::Log->Log(Orv_LogObject(text));
}
inline void ResLogWarning(const std::string& text) {
  if (Orv::Log)
    Orv::Log->LogWarning(Orv_LogObject(text));
  else
    engine::Console::Warning(text);
}
inline void ResLogError(const std::string& text) {
  if (Orv::Log)
    Orv::Log->LogError(Orv_LogObject(text));
  else
    engine::Console::Error(text);
}

}  // namespace Orv_Runtime::Orv_Space_Res
