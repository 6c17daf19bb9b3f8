#pragma once
#include <string>

#include "framework/core/IOrv_Mod_Log.h"
#include "framework/core/Orv_PoolItem.h"

namespace Orv_Runtime {

enum class DebugLevel : int32_t { Log = 0, LogError = 1 };

// A log entry queued by another thread, written in the log module's tick.
class LogMessenger : public Orv_PoolItem {
 public:
  DebugLevel Level = DebugLevel::Log;
  std::string LogString;
  Orv_LogParams LogParams;

  void Clear() override {
    LogString.clear();
    LogParams.clear();
  }
};

}  // namespace Orv_Runtime
