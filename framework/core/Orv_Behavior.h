#pragma once
// Frame-driven steps (wait, delay, callback, or groups of steps run together or one after
// the other) queued per owner by the behaviour module. Behaviours are pooled: a finished
// one is given back (cleared) unless it is retained, in which case it is only reset so its
// holder can run it again.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/IOrv_Mod_Behavior.h"
#include "framework/core/Orv_PoolItem.h"

namespace Orv_Runtime {

class Orv_BehaviorGroup;

class Orv_Behavior : public Orv_PoolItem {
 public:
  Orv_BehaviorTarget Initiator = nullptr;
  bool IsRetain = false;
  bool IsInPool = false;
  bool IsComplete = false;
  bool IsStart = false;
  std::shared_ptr<std::string> DebugStringBuild;

  virtual void Reset();
  virtual void PrepareAction();
  virtual void OnPreExecute() {}
  virtual void OnExecute(float elapseSeconds, float realElapseSeconds) {}
  virtual void OnPostExecute() { DebugStringBuild.reset(); }
  virtual void OnComplete() {}
  virtual void CompleteImmediately();
  void Clear() override;
  virtual float GetBehaviorTime() { return 0; }

  std::shared_ptr<Orv_Behavior> AddTo(Orv_BehaviorGroup& group);
  std::shared_ptr<Orv_Behavior> AddToHead(Orv_BehaviorGroup& group);
  std::shared_ptr<Orv_Behavior> AddToBack(Orv_BehaviorGroup& group);
  std::shared_ptr<Orv_Behavior> AddToCurLater(Orv_BehaviorGroup& group);
  std::shared_ptr<Orv_Behavior> SetPrepareAction(std::function<void()> prepare);

  std::shared_ptr<Orv_Behavior> Self() { return std::static_pointer_cast<Orv_Behavior>(shared_from_this()); }
  // A finished behaviour: reset when retained, else given back to its pool.
  static void Release(Orv_Behavior& b);

 protected:
  std::function<void()> m_PrepareAction;
};

}  // namespace Orv_Runtime
