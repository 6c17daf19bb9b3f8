#pragma once
#include <memory>
#include <vector>

#include "framework/core/IOrv_Mod_Timer.h"
#include "framework/core/Orv_Pool.h"
#include "framework/core/Orv_Timer.h"

namespace Orv_Runtime {

class Orv_Mod_Timer : public IOrv_Mod_Timer {
 public:
  Orv_Mod_Timer();
  engine::Task Initialize() override;
  void Running(float elapseSeconds, float realElapseSeconds) override;
  std::shared_ptr<Orv_Timer> GetTimer(float invokeTime, bool oneShot, std::function<void()> targetFunc,
                                      bool ignoreTimeScale) override;

  size_t RunningCount() const { return m_RunningCount; }
  bool IsRunning(const Orv_Timer* timer) const;

 private:
  std::shared_ptr<Orv_Pool<Orv_Timer>> m_TimerPool;
  // The running set as places walked in index order: a timer joins in the most recently
  // freed place, or at the end, so the walk order is the order of addition with freed
  // places taken by the next timers added.
  std::vector<std::shared_ptr<Orv_Timer>> m_RunningTimers;
  std::vector<size_t> m_FreePlaces;  // most recently freed last
  size_t m_RunningCount = 0;
  std::vector<std::shared_ptr<Orv_Timer>> m_ReadyAddTimers;
  std::vector<size_t> m_ReadyRemoveTimers;  // places in the running set
};

}  // namespace Orv_Runtime
