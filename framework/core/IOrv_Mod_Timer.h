#pragma once
#include <functional>
#include <memory>

#include "framework/core/IOrv_Module.h"
#include "framework/core/Orv_Timer.h"

namespace Orv_Runtime {

class IOrv_Mod_Timer : public IOrv_Module {
 public:
  // A new timer, not yet started: the caller starts it with Start() or StartAndInvoke().
  virtual std::shared_ptr<Orv_Timer> GetTimer(float invokeTime, bool oneShot,
                                              std::function<void()> targetFunc, bool ignoreTimeScale) = 0;
};

}  // namespace Orv_Runtime
