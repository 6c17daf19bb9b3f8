#include "framework/core/Orv_Timer.h"

#include "framework/core/Orv.h"
#include "framework/core/Orv_Guard.h"
#include "framework/core/Orv_TypeName.h"

namespace Orv_Runtime {

void Orv_Timer::InitTimer(float invokeTime, bool oneShot, std::function<void()> targetFunc,
                          bool ignoreScale) {
  m_InvokeTime = invokeTime;
  m_TargetFunc = std::move(targetFunc);
  m_OneShot = oneShot;
  m_IgnoreScale = ignoreScale;
  m_IsOver = false;
  m_IsStart = false;
  m_Tick = 0;
  ++m_Generation;
}

bool Orv_Timer::Invoke(std::string& failure) {
  const uint32_t generation = m_Generation;
  std::function<void()> call = std::move(m_TargetFunc);
  m_TargetFunc = nullptr;
  // The failure is reported by the caller, in the timer's own words.
  const bool ok = base::GuardedCall(
      [&] {
        if (!call) throw std::bad_function_call();
        call();
      },
      [&](const std::string& text, bool) { failure = text; });
  if (generation == m_Generation) m_TargetFunc = std::move(call);
  return ok;
}

void Orv_Timer::ReportFailure(const std::string& message) {
  // The callback's class and operation: a std::function knows only its target's type.
  const std::string target = m_TargetFunc ? Orv_TypeName::Short(m_TargetFunc.target_type()) : "null";
  Orv::Log->Log("Timer Call {0}  {1} fail message {2}", {target, std::string("operator()"), message});
}

void Orv_Timer::Running(float elapseSeconds, float realElapseSeconds) {
  if (m_IsOver || !m_IsStart) return;
  m_Tick += m_IgnoreScale ? realElapseSeconds : elapseSeconds;
  if (!(m_Tick > m_InvokeTime)) return;
  if (m_OneShot) m_IsOver = true;
  m_Tick -= m_InvokeTime;
  std::string failure;
  if (!Invoke(failure)) {
    ReportFailure(failure);
    m_IsOver = true;
    BackPool();
    return;
  }
  if (m_IsOver) BackPool();
}

void Orv_Timer::Start() {
  if (!m_IsOver) m_IsStart = true;
}

void Orv_Timer::StartAndInvoke() {
  if (!m_IsOver) m_IsStart = true;
  if (!m_TargetFunc) return;
  std::string failure;
  if (!Invoke(failure)) {
    ReportFailure(failure);
    m_IsOver = true;
  }
}

void Orv_Timer::Stop() { BackPool(); }
void Orv_Timer::Pause() { m_IsStart = false; }
void Orv_Timer::Resume() { m_IsStart = true; }

void Orv_Timer::Clear() {
  m_Tick = 0;
  m_InvokeTime = 0;
  m_OneShot = false;
  m_TargetFunc = nullptr;
  m_IsOver = true;
  m_IsStart = false;
  ++m_Generation;
}

}  // namespace Orv_Runtime
