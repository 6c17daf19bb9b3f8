/*
 * Declares the behaviour module: the queues, the repeats and the generators that calls look up by
 * key. Add and Running carry the normal flow, and the other calls cut it short or inspect it.
 */
#pragma once
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/IOrv_BehaviorGenerator.h"
#include "framework/core/IOrv_Mod_Behavior.h"
#include "framework/core/Orv_Behavior.h"

namespace Orv_Runtime {

// One queue of behaviours per target; each tick runs the head of every queue, so a queue
// advances by at most one finished behaviour per tick.
class Orv_Mod_Behavior : public IOrv_Mod_Behavior {
 public:
  engine::Task Initialize() override;
  void Running(float elapseSeconds, float realElapseSeconds) override;

  void Add(Orv_BehaviorTarget target, std::shared_ptr<Orv_Behavior> action,
           bool discardOther = false) override;
  void Remove(Orv_BehaviorTarget target, const std::shared_ptr<Orv_Behavior>& action) override;
  using IOrv_Mod_Behavior::RemoveType;
  // Matches the exact dynamic class; behaviours of derived classes stay queued.
  void RemoveType(Orv_BehaviorTarget target, std::type_index type) override;
  void RemoveAll(Orv_BehaviorTarget target) override;
  void AddRepeat(Orv_BehaviorTarget target, std::shared_ptr<Orv_Behavior> action) override;
  void RemoveRepeat(Orv_BehaviorTarget target) override;
  void CompleteImmediatelyAll(Orv_BehaviorTarget target) override;
  // Includes the running head and a finished one that the next tick has yet to pop.
  int GetCount(Orv_BehaviorTarget target) override;
  std::shared_ptr<Orv_BehaviorGroup> CreateBGroup(ActionGroupType type) override;
  // Null for an unknown key.
  std::shared_ptr<IOrv_BehaviorGenerator> GetBehaviorGenerator(const std::string& key) override;
  void ClearAll() override;

 private:
  using Queue = std::list<std::shared_ptr<Orv_Behavior>>;
  std::unordered_map<std::string, std::shared_ptr<IOrv_BehaviorGenerator>> m_ActionGenerator;
  // A target's entry stays when its queue is empty; only ClearAll removes it.
  std::unordered_map<Orv_BehaviorTarget, Queue> m_Actions;
  // At most one repeat per target, usually also present in that target's queue.
  std::unordered_map<Orv_BehaviorTarget, std::shared_ptr<Orv_Behavior>> m_RepeatActions;
  // Tick order. Holds each key of m_Actions once, so the two must be changed together.
  std::vector<Orv_BehaviorTarget> m_ActionInitiator;
  std::deque<std::shared_ptr<std::string>> m_DebugBuildPool;
};

}  // namespace Orv_Runtime
