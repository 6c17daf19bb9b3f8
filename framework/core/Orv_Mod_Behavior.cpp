/*
 * Runs queued behaviours for each target, one at a time, and keeps a repeating one coming back.
 * Add appends to the target's queue, Running starts, executes and retires the head, and the Remove
 * methods take behaviours out early and release them. A repeat lives both in m_RepeatActions and
 * in the queue; Running queues it again when it is popped. Hooks may call back into the module, so
 * behaviours are held by shared pointer and lookups are repeated after such calls.
 */
#include "framework/core/Orv_Mod_Behavior.h"

#include <algorithm>

#include "framework/core/Orv.h"
#include "framework/core/Orv_BehaviorGroup.h"
#include "framework/core/Orv_Guard.h"

namespace Orv_Runtime {
namespace {
// Keeps a throwing hook from ending the tick for the remaining targets.
template <class F>
void GuardedBehaviorCall(F&& f) {
  Orv_GuardedCall(std::forward<F>(f), Orv_Caught::AsText);
}
}  // namespace

engine::Task Orv_Mod_Behavior::Initialize() {
  for (const auto& entry : Orv_BehaviorGeneratorTable::Entries()) {
    for (const auto& attribute : entry.Keys) {
      // The first generator registered for a key wins. An entry with several keys makes a separate
      // generator for each.
      if (m_ActionGenerator.count(attribute.Key)) {
        Orv::Log->LogError("Duplicate Definition Generator " + attribute.Key, {});
        continue;
      }
      m_ActionGenerator.emplace(attribute.Key, entry.Make());
    }
  }
  co_return;
}

void Orv_Mod_Behavior::Add(Orv_BehaviorTarget target, std::shared_ptr<Orv_Behavior> action,
                           bool discardOther) {
  if (!action) return;
  if (discardOther) RemoveAll(target);
  // A retained behaviour may still be queued from an earlier round; it is reset and taken out so
  // that it can go in again.
  if (action->IsRetain) {
    action->Reset();
    Remove(target, action);
  }
  // While another behaviour repeats on this target, a newcomer replaces the queued ones of its own
  // exact class instead of piling up behind them.
  if (auto rep = m_RepeatActions.find(target); rep != m_RepeatActions.end() && rep->second != action) {
    const Orv_Behavior& behaviour = *action;  // typeid of a named object: no call inside it
    RemoveType(target, typeid(behaviour));
  }
  action->Initiator = target;
  auto it = m_Actions.find(target);
  // A target is listed together with its new queue. Queues stay when they run empty, so no target
  // is listed twice, and targets tick in the order of their first Add.
  if (it == m_Actions.end()) {
    it = m_Actions.emplace(target, Queue{}).first;
    m_ActionInitiator.push_back(target);
  }
  it->second.push_back(std::move(action));
}

void Orv_Mod_Behavior::Remove(Orv_BehaviorTarget target, const std::shared_ptr<Orv_Behavior>& action) {
  if (!action) return;
  // The argument may refer to the very list element erased below; the copy keeps the behaviour
  // alive for Release.
  auto keep = action;
  if (auto it = m_Actions.find(target); it != m_Actions.end()) {
    auto pos = std::find(it->second.begin(), it->second.end(), action);
    if (pos != it->second.end()) it->second.erase(pos);
  }
  Orv_Behavior::Release(*keep);
}

void Orv_Mod_Behavior::RemoveType(Orv_BehaviorTarget target, std::type_index type) {
  auto it = m_Actions.find(target);
  if (it == m_Actions.end()) return;
  std::vector<std::shared_ptr<Orv_Behavior>> removed;
  for (auto b = it->second.begin(); b != it->second.end();) {
    const Orv_Behavior& behaviour = **b;
    if (std::type_index(typeid(behaviour)) == type) {
      removed.push_back(*b);
      b = it->second.erase(b);
    } else {
      ++b;
    }
  }
  // Released after the walk, so nothing Release does to the queue can upset the iterator.
  for (auto& b : removed) Orv_Behavior::Release(*b);
}

void Orv_Mod_Behavior::RemoveAll(Orv_BehaviorTarget target) {
  RemoveRepeat(target);
  auto it = m_Actions.find(target);
  if (it == m_Actions.end()) return;
  // Emptied by swap, so the queue is already clear while the behaviours are released.
  Queue all;
  all.swap(it->second);
  for (auto& b : all) Orv_Behavior::Release(*b);
}

void Orv_Mod_Behavior::AddRepeat(Orv_BehaviorTarget target, std::shared_ptr<Orv_Behavior> action) {
  if (!action) return;
  if (!action->IsRetain) {
    Orv::Log->Log("ActionModule Repeate Action must be retain", {});
    return;
  }
  // Registered before Add, which then recognises the action as the repeat and skips the removal by
  // class. An earlier repeat still queued plays out but is not queued again.
  m_RepeatActions[target] = action;
  Add(target, action, false);
}

void Orv_Mod_Behavior::RemoveRepeat(Orv_BehaviorTarget target) {
  auto it = m_RepeatActions.find(target);
  if (it == m_RepeatActions.end()) return;
  std::shared_ptr<Orv_Behavior> rep = std::move(it->second);
  // Forgotten before it is completed, so nothing can queue it again. The removal below takes every
  // queued behaviour of the same class, not just this one.
  m_RepeatActions.erase(it);
  rep->CompleteImmediately();
  const Orv_Behavior& behaviour = *rep;
  RemoveType(target, typeid(behaviour));
}

void Orv_Mod_Behavior::CompleteImmediatelyAll(Orv_BehaviorTarget target) {
  auto it = m_Actions.find(target);
  if (it == m_Actions.end()) return;
  // Walks a copy, because completing a behaviour may change the queue; the queue is looked up
  // again afterwards for the same reason.
  std::vector<std::shared_ptr<Orv_Behavior>> all(it->second.begin(), it->second.end());
  for (auto& b : all) b->CompleteImmediately();
  if (auto again = m_Actions.find(target); again != m_Actions.end()) again->second.clear();
}

int Orv_Mod_Behavior::GetCount(Orv_BehaviorTarget target) {
  auto it = m_Actions.find(target);
  return it == m_Actions.end() ? 0 : static_cast<int>(it->second.size());
}

std::shared_ptr<Orv_BehaviorGroup> Orv_Mod_Behavior::CreateBGroup(ActionGroupType type) {
  return Orv_BehaviorGroup::Create(type);
}

std::shared_ptr<IOrv_BehaviorGenerator> Orv_Mod_Behavior::GetBehaviorGenerator(const std::string& key) {
  auto it = m_ActionGenerator.find(key);
  return it == m_ActionGenerator.end() ? nullptr : it->second;
}

// Drops everything without calling hooks or Release; the generators stay. Called during a tick, it
// also ends the loop in Running.
void Orv_Mod_Behavior::ClearAll() {
  m_ActionInitiator.clear();
  m_Actions.clear();
  m_RepeatActions.clear();
}

void Orv_Mod_Behavior::Running(float elapseSeconds, float realElapseSeconds) {
  // By index: behaviours may add targets while the tick runs.
  for (size_t i = 0; i < m_ActionInitiator.size(); ++i) {
    const Orv_BehaviorTarget target = m_ActionInitiator[i];
    auto it = m_Actions.find(target);
    if (it == m_Actions.end() || it->second.empty()) continue;
    std::shared_ptr<Orv_Behavior> b = it->second.front();
    // A behaviour that finishes in one tick is retired in the next. With A and B queued and A
    // completing in tick 5, tick 6 pops A, runs its OnPostExecute, then starts and executes B. One
    // that is in the pool without being complete is dropped with no hook.
    if (b->IsComplete || b->IsInPool) {
      it->second.pop_front();
      if (b->IsComplete) {
        GuardedBehaviorCall([&] { b->OnPostExecute(); });
        Orv_Behavior::Release(*b);
      }
      if (auto rep = m_RepeatActions.find(target); rep != m_RepeatActions.end() && rep->second == b)
        Add(target, b, false);
      // The hook and the Add above may have changed the map, so the old iterator is not used
      // again.
      it = m_Actions.find(target);
      if (it == m_Actions.end() || it->second.empty()) continue;
      b = it->second.front();
    }
    if (!b->IsStart) {
      GuardedBehaviorCall([&] {
        b->PrepareAction();
        // PrepareAction may complete the behaviour at once; it then skips both hooks and is
        // retired next tick.
        if (!b->IsComplete) b->OnPreExecute();
      });
      b->IsInPool = false;
      // Set even when a hook threw, so a failed start is not tried again every tick.
      b->IsStart = true;
    }
    if (!b->IsComplete) GuardedBehaviorCall([&] { b->OnExecute(elapseSeconds, realElapseSeconds); });
  }
}

}  // namespace Orv_Runtime
