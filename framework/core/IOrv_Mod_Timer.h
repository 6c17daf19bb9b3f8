#pragma once
#include <functional>
#include <memory>

#include "framework/core/IOrv_Module.h"
#include "framework/core/Orv_Timer.h"

namespace Orv_Runtime {

// Frame timers. GetTimer hands out a timer the caller owns (keep the shared pointer while
// it should run); its function runs in the module's tick after invokeTime seconds (scaled
// time unless ignoreTimeScale), once or repeatedly. Timers run in the order they were
// added; one handed out by a timer function joins the same tick. A throwing timer
// function is logged and the other timers run.
class IOrv_Mod_Timer : public IOrv_Module {
 public:
  // A new timer, not yet started: the caller starts it with Start() or StartAndInvoke().
  virtual std::shared_ptr<Orv_Timer> GetTimer(float invokeTime, bool oneShot,
                                              std::function<void()> targetFunc, bool ignoreTimeScale) = 0;
};

}  // namespace Orv_Runtime
