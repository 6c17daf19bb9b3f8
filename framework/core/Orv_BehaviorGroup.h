#pragma once
#include <list>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "framework/core/Orv_Behavior.h"

namespace Orv_Runtime {

// A join group runs its behaviours together; a sequence runs them one after the other.
// Both complete once their list is empty.
class Orv_BehaviorGroup : public Orv_Behavior {
 public:
  static std::shared_ptr<Orv_BehaviorGroup> Create(ActionGroupType tp);

  ActionGroupType Type = ActionGroupType::Join;
  int Count() const { return static_cast<int>(m_Behaviors.size()); }

  std::shared_ptr<Orv_BehaviorGroup> Add(std::shared_ptr<Orv_Behavior> action);
  std::shared_ptr<Orv_BehaviorGroup> Remove(const std::shared_ptr<Orv_Behavior>& action);
  std::shared_ptr<Orv_BehaviorGroup> AddHead(std::shared_ptr<Orv_Behavior> action);
  std::shared_ptr<Orv_BehaviorGroup> AddBack(std::shared_ptr<Orv_Behavior> action);
  std::shared_ptr<Orv_BehaviorGroup> AddCurLater(std::shared_ptr<Orv_Behavior> action);

  void OnPreExecute() override;
  void OnExecute(float elapseSeconds, float realElapseSeconds) override;
  void OnComplete() override;
  void Reset() override;
  void Clear() override;

  const std::list<std::shared_ptr<Orv_Behavior>>& Behaviors() const { return m_Behaviors; }

 private:
  std::shared_ptr<Orv_BehaviorGroup> SelfGroup() {
    return std::static_pointer_cast<Orv_BehaviorGroup>(Self());
  }
  void JoinStep(float elapseSeconds, float realElapseSeconds);
  void SequenceStep(float elapseSeconds, float realElapseSeconds);

  std::list<std::shared_ptr<Orv_Behavior>> m_Behaviors;
  std::vector<std::shared_ptr<Orv_Behavior>> m_AddHeadBehaviors;
  std::vector<std::shared_ptr<Orv_Behavior>> m_AddBackBehaviors;
  bool m_HasCurrent = false;
  std::list<std::shared_ptr<Orv_Behavior>>::iterator m_CurBehaviorNode;
  engine::Color m_Color;
};

}  // namespace Orv_Runtime
