#include "framework/core/Orv_BehaviorWaits.h"

#include "framework/core/Orv.h"
#include "framework/core/Orv_Guard.h"

namespace Orv_Runtime {

// ------------------------------------------------------------------------ wait

std::shared_ptr<Orv_BehaviorWait> Orv_BehaviorWait::Create(std::function<bool()> func, float maxTime) {
  auto w = Orv::Pool->Get<Orv_BehaviorWait>();
  w->SetWait(std::move(func), maxTime);
  return w;
}
std::shared_ptr<Orv_BehaviorWait> Orv_BehaviorWait::Create(engine::TweenPtr tween) {
  auto w = Orv::Pool->Get<Orv_BehaviorWait>();
  w->SetWaitTween(std::move(tween));
  return w;
}
std::shared_ptr<Orv_BehaviorWait> Orv_BehaviorWait::Create(
    std::shared_ptr<IOrv_SkeletonTrackEntry> trackEntry) {
  auto w = Orv::Pool->Get<Orv_BehaviorWait>();
  w->SetWaitSkeletonTrackEntry(std::move(trackEntry));
  return w;
}
std::shared_ptr<Orv_BehaviorWait> Orv_BehaviorWait::Create(std::shared_ptr<IOrv_PlayEndAnimator> uIAnimator) {
  auto w = Orv::Pool->Get<Orv_BehaviorWait>();
  w->SetWaitAnimator(std::move(uIAnimator));
  return w;
}

void Orv_BehaviorWait::SetWait(std::function<bool()> func, float maxTime) {
  m_WaitFinc = std::move(func);
  m_WaitMaxTime = maxTime;
}
void Orv_BehaviorWait::SetWaitTween(engine::TweenPtr tween) { m_Tween = std::move(tween); }
void Orv_BehaviorWait::SetWaitSkeletonTrackEntry(std::shared_ptr<IOrv_SkeletonTrackEntry> trackEntry) {
  m_TrackEntry = std::move(trackEntry);
}
void Orv_BehaviorWait::SetWaitAnimator(std::shared_ptr<IOrv_PlayEndAnimator> uIAnimator) {
  m_Animator = std::move(uIAnimator);
}

void Orv_BehaviorWait::OnPreExecute() {
  if (!m_TrackEntry) return;
  std::weak_ptr<Orv_Behavior> weak = Self();
  m_TrackEntry->AddCompleteListener([weak] {
    if (auto self = weak.lock()) self->IsComplete = true;
  });
  m_TrackEntry.reset();
}

void Orv_BehaviorWait::OnExecute(float elapseSeconds, float) {
  const bool asked = Orv_GuardedCall([&] {
    bool done = false;
    if (m_WaitFinc) {
      done = m_WaitFinc();
      if (!done && m_WaitMaxTime != -1) {
        m_WaitMaxTime -= elapseSeconds;
        done = m_WaitMaxTime <= 0;
      }
    }
    if (done) IsComplete = true;
    if (m_Tween && !m_Tween->IsPlaying()) IsComplete = true;
    if (m_Animator && m_Animator->IsPlayEnd()) IsComplete = true;
  });
  if (!asked) IsComplete = true;
}

void Orv_BehaviorWait::OnComplete() {
  IsComplete = true;
  if (m_Tween) m_Tween->Complete();
}

void Orv_BehaviorWait::Reset() {
  Orv_Behavior::Reset();
  m_Tween.reset();
  m_Animator.reset();
  m_TrackEntry.reset();
  m_WaitFinc = nullptr;
  m_WaitMaxTime = -1;
}

void Orv_BehaviorWait::Clear() {
  Reset();
  IsInPool = true;
  m_PrepareAction = nullptr;
}

// ------------------------------------------------------------------------ delay

std::shared_ptr<Orv_BehaviorDelay> Orv_BehaviorDelay::Create(float time, bool ignoreScale) {
  auto d = Orv::Pool->Get<Orv_BehaviorDelay>();
  d->SetDelayTime(time, ignoreScale);
  return d;
}

void Orv_BehaviorDelay::SetDelayTime(float time, bool ignoreScale) {
  m_Delay = time;
  m_IgnoreScale = ignoreScale;
}

void Orv_BehaviorDelay::StopTimer() {
  if (m_DelayTimer) m_DelayTimer->Stop();
  m_DelayTimer.reset();
}

void Orv_BehaviorDelay::PrepareAction() {
  Orv_Behavior::PrepareAction();
  if (m_Delay <= 0) {
    IsComplete = true;
    return;
  }
  StopTimer();
  std::weak_ptr<Orv_Behavior> weak = Self();
  m_DelayTimer = Orv::Timer->GetTimer(
      m_Delay, true,
      [weak] {
        if (auto self = weak.lock()) self->IsComplete = true;
      },
      m_IgnoreScale);
  m_DelayTimer->Start();
}

void Orv_BehaviorDelay::OnComplete() {
  StopTimer();
  IsComplete = true;
}

void Orv_BehaviorDelay::Reset() {
  Orv_Behavior::Reset();
  StopTimer();
}

void Orv_BehaviorDelay::Clear() {
  Reset();
  m_PrepareAction = nullptr;
  IsInPool = true;
  m_Delay = 0;
}

// ------------------------------------------------------------------------ callback

std::shared_ptr<Orv_BehaviorCallback> Orv_BehaviorCallback::Create(std::function<void()> action) {
  auto c = Orv::Pool->Get<Orv_BehaviorCallback>();
  c->SetCallback(std::move(action));
  return c;
}

void Orv_BehaviorCallback::OnPreExecute() {
  if (m_Callback) {
    Orv_GuardedCall(m_Callback, Orv_Caught::AsText);
  }
  IsComplete = true;
}

void Orv_BehaviorCallback::Clear() {
  Orv_Behavior::Reset();
  m_PrepareAction = nullptr;
  IsInPool = true;
  m_Callback = nullptr;
}

}  // namespace Orv_Runtime
