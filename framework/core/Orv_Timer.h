#pragma once
#include <functional>

#include "framework/core/Orv_PoolItem.h"

namespace Orv_Runtime {

// Calls its callback after an interval, once or repeatedly, in scaled or unscaled frame
// time; advanced by the timer module's tick, firing at most once per tick.
class Orv_Timer : public Orv_PoolItem {
 public:
  void InitTimer(float invokeTime, bool oneShot, std::function<void()> targetFunc, bool ignoreScale);
  void Running(float elapseSeconds, float realElapseSeconds);
  void Start();
  void StartAndInvoke();
  void Stop();
  void Pause();
  void Resume();
  bool IsOver() const { return m_IsOver; }
  void Clear() override;

  bool IsStart() const { return m_IsStart; }
  float Tick() const { return m_Tick; }
  float InvokeTime() const { return m_InvokeTime; }

 private:
  void ReportFailure(const std::string& message);
  // Calls the callback without copying it; a callback that stops or re-initialises this
  // timer is not put back. Returns the failure text, empty on success.
  bool Invoke(std::string& failure);

  float m_Tick = 0;
  float m_InvokeTime = 0;
  bool m_IgnoreScale = false;
  bool m_OneShot = false;
  bool m_IsOver = true;
  bool m_IsStart = false;
  std::function<void()> m_TargetFunc;
  uint32_t m_Generation = 0;  // bumped by Clear and InitTimer
};

}  // namespace Orv_Runtime
