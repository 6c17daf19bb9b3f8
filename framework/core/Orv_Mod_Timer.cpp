#include "framework/core/Orv_Mod_Timer.h"

#include <algorithm>
#include <stdexcept>

#include "framework/core/Orv.h"

namespace Orv_Runtime {

Orv_Mod_Timer::Orv_Mod_Timer() {
  m_RunningTimers.reserve(128);
  m_ReadyAddTimers.reserve(16);
  m_ReadyRemoveTimers.reserve(16);
}

engine::Task Orv_Mod_Timer::Initialize() {
  m_TimerPool = Orv::Pool->GetPool<Orv_Timer>();
  co_return;
}

std::shared_ptr<Orv_Timer> Orv_Mod_Timer::GetTimer(float invokeTime, bool oneShot,
                                                   std::function<void()> targetFunc, bool ignoreTimeScale) {
  if (!m_TimerPool) throw std::logic_error("Orv.Timer used before its initialisation");
  std::shared_ptr<Orv_Timer> timer = m_TimerPool->Get();
  timer->InitTimer(invokeTime, oneShot, std::move(targetFunc), ignoreTimeScale);
  m_ReadyAddTimers.push_back(timer);
  return timer;
}

bool Orv_Mod_Timer::IsRunning(const Orv_Timer* timer) const {
  return std::any_of(m_RunningTimers.begin(), m_RunningTimers.end(),
                     [timer](const auto& t) { return t.get() == timer; });
}

void Orv_Mod_Timer::Running(float elapseSeconds, float realElapseSeconds) {
  // 1. Walk the running set. Callbacks may hand out timers (to the ready list) and stop
  // timers, but never change the set itself, so places stay valid.
  const size_t places = m_RunningTimers.size();
  for (size_t i = 0; i < places; ++i) {
    Orv_Timer* timer = m_RunningTimers[i].get();
    if (!timer) continue;
    if (timer->IsOver())
      m_ReadyRemoveTimers.push_back(i);
    else
      timer->Running(elapseSeconds, realElapseSeconds);
  }
  // 2. Drop the ended ones; their places go to the next timers added.
  for (size_t place : m_ReadyRemoveTimers) {
    m_RunningTimers[place].reset();
    m_FreePlaces.push_back(place);
    --m_RunningCount;
  }
  m_ReadyRemoveTimers.clear();
  // 3. Timers handed out since the last tick join and count this frame at once; the list
  // is read to its end, so timers made by these callbacks join in this same step.
  for (size_t i = 0; i < m_ReadyAddTimers.size(); ++i) {
    std::shared_ptr<Orv_Timer> timer = m_ReadyAddTimers[i];
    if (!m_FreePlaces.empty()) {
      m_RunningTimers[m_FreePlaces.back()] = timer;
      m_FreePlaces.pop_back();
    } else {
      m_RunningTimers.push_back(timer);
    }
    ++m_RunningCount;
    timer->Running(elapseSeconds, realElapseSeconds);
  }
  m_ReadyAddTimers.clear();
}

}  // namespace Orv_Runtime
