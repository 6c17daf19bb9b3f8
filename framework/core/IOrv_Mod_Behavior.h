#pragma once
#include <memory>
#include <string>
#include <typeindex>

#include "framework/core/IOrv_Module.h"

namespace Orv_Runtime {

class Orv_Behavior;
class Orv_BehaviorGroup;
class IOrv_BehaviorGenerator;

enum class ActionGroupType : int32_t { Join = 0, Sequence = 1 };

// The owner of a behaviour queue, compared by identity.
using Orv_BehaviorTarget = const void*;

// Behaviour queues per target (compared by identity; the module does not own targets:
// RemoveAll before a target goes away). Behaviours of a target run in the module's tick
// one after the other; discardOther drops the queued ones first. A throwing behaviour is
// logged and the tick goes on. Generators are found by key from the static registration
// table (a key defined twice is an error at start-up; the first definition is kept).
class IOrv_Mod_Behavior : public IOrv_Module {
 public:
  virtual void Add(Orv_BehaviorTarget target, std::shared_ptr<Orv_Behavior> action,
                   bool discardOther = false) = 0;
  virtual void Remove(Orv_BehaviorTarget target, const std::shared_ptr<Orv_Behavior>& action) = 0;
  template <class T>
  void RemoveType(Orv_BehaviorTarget target) {
    RemoveType(target, typeid(T));
  }
  virtual void RemoveType(Orv_BehaviorTarget target, std::type_index type) = 0;
  virtual void RemoveAll(Orv_BehaviorTarget target) = 0;
  virtual void AddRepeat(Orv_BehaviorTarget target, std::shared_ptr<Orv_Behavior> action) = 0;
  virtual void RemoveRepeat(Orv_BehaviorTarget target) = 0;
  virtual void CompleteImmediatelyAll(Orv_BehaviorTarget target) = 0;
  virtual int GetCount(Orv_BehaviorTarget target) = 0;
  virtual std::shared_ptr<Orv_BehaviorGroup> CreateBGroup(ActionGroupType type) = 0;
  virtual std::shared_ptr<IOrv_BehaviorGenerator> GetBehaviorGenerator(const std::string& key) = 0;
  virtual void ClearAll() = 0;
};

}  // namespace Orv_Runtime
