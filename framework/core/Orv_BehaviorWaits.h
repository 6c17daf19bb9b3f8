#pragma once
// Behaviours that wait (for a predicate with an optional time limit, a tween, a skeletal
// animation track entry or an animator), delay on a timer, or call back once.
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"
#include "framework/core/Orv_Behavior.h"
#include "framework/core/Orv_Timer.h"

namespace Orv_Runtime {

// What a skeletal animation runtime offers for waiting on a track: a completion listener.
class IOrv_SkeletonTrackEntry {
 public:
  virtual ~IOrv_SkeletonTrackEntry() = default;
  virtual void AddCompleteListener(std::function<void()> onComplete) = 0;
};

// What an animator offers for waiting on it: whether its current play has ended.
class IOrv_PlayEndAnimator {
 public:
  virtual ~IOrv_PlayEndAnimator() = default;
  virtual bool IsPlayEnd() const = 0;
};

class Orv_BehaviorWait : public Orv_Behavior {
 public:
  static std::shared_ptr<Orv_BehaviorWait> Create(std::function<bool()> func, float maxTime = -1);
  static std::shared_ptr<Orv_BehaviorWait> Create(engine::TweenPtr tween);
  static std::shared_ptr<Orv_BehaviorWait> Create(std::shared_ptr<IOrv_SkeletonTrackEntry> trackEntry);
  static std::shared_ptr<Orv_BehaviorWait> Create(std::shared_ptr<IOrv_PlayEndAnimator> uIAnimator);

  void SetWait(std::function<bool()> func, float maxTime = -1);
  void SetWaitTween(engine::TweenPtr tween);
  void SetWaitSkeletonTrackEntry(std::shared_ptr<IOrv_SkeletonTrackEntry> trackEntry);
  void SetWaitAnimator(std::shared_ptr<IOrv_PlayEndAnimator> uIAnimator);

  void OnPreExecute() override;
  void OnExecute(float elapseSeconds, float realElapseSeconds) override;
  void OnComplete() override;
  void Reset() override;
  void Clear() override;

 private:
  engine::TweenPtr m_Tween;
  std::shared_ptr<IOrv_SkeletonTrackEntry> m_TrackEntry;
  std::shared_ptr<IOrv_PlayEndAnimator> m_Animator;
  std::function<bool()> m_WaitFinc;
  float m_WaitMaxTime = -1;
};

class Orv_BehaviorDelay : public Orv_Behavior {
 public:
  static std::shared_ptr<Orv_BehaviorDelay> Create(float time, bool ignoreScale = false);
  void SetDelayTime(float time, bool ignoreScale = false);

  void PrepareAction() override;
  void OnComplete() override;
  void Reset() override;
  void Clear() override;
  float GetBehaviorTime() override { return m_Delay; }

 private:
  void StopTimer();
  float m_Delay = 0;
  bool m_IgnoreScale = false;
  std::shared_ptr<Orv_Timer> m_DelayTimer;
};

class Orv_BehaviorCallback : public Orv_Behavior {
 public:
  static std::shared_ptr<Orv_BehaviorCallback> Create(std::function<void()> action);
  void SetCallback(std::function<void()> callback) { m_Callback = std::move(callback); }

  void OnPreExecute() override;
  void OnComplete() override {}
  void Clear() override;

 private:
  std::function<void()> m_Callback;
};

}  // namespace Orv_Runtime
