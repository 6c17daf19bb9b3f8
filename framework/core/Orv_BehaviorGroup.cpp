#include "framework/core/Orv_BehaviorGroup.h"

#include <algorithm>

#include "framework/core/Orv.h"
#include "framework/core/Orv_Guard.h"

namespace Orv_Runtime {
namespace {
template <class F>
void GuardedGroupCall(F&& f) {
  Orv_GuardedCall(std::forward<F>(f), Orv_Caught::AsText);
}
// Starting an element: prepare, then pre-execute unless the preparation finished it.
void StartElement(Orv_Behavior& b) {
  b.IsStart = true;
  GuardedGroupCall([&] {
    b.PrepareAction();
    if (!b.IsComplete) b.OnPreExecute();
  });
}
}  // namespace

std::shared_ptr<Orv_BehaviorGroup> Orv_BehaviorGroup::Create(ActionGroupType tp) {
  auto g = Orv::Pool->Get<Orv_BehaviorGroup>();
  g->Type = tp;
  return g;
}

std::shared_ptr<Orv_BehaviorGroup> Orv_BehaviorGroup::Add(std::shared_ptr<Orv_Behavior> action) {
  if (action) {
    if (action->IsRetain) action->Reset();
    m_Behaviors.push_back(std::move(action));
  }
  return SelfGroup();
}

std::shared_ptr<Orv_BehaviorGroup> Orv_BehaviorGroup::Remove(const std::shared_ptr<Orv_Behavior>& action) {
  auto it = std::find(m_Behaviors.begin(), m_Behaviors.end(), action);
  if (it != m_Behaviors.end()) {
    if (m_HasCurrent && it == m_CurBehaviorNode) {
      // The current element goes: its successor becomes current.
      m_CurBehaviorNode = std::next(it);
      m_HasCurrent = m_CurBehaviorNode != m_Behaviors.end();
    }
    m_Behaviors.erase(it);
  }
  return SelfGroup();
}

std::shared_ptr<Orv_BehaviorGroup> Orv_BehaviorGroup::AddHead(std::shared_ptr<Orv_Behavior> action) {
  if (Type == ActionGroupType::Join)
    Orv::Log->LogError("AddActionInHead group must be sequence", {});
  else if (action)
    m_AddHeadBehaviors.push_back(std::move(action));
  return SelfGroup();
}

std::shared_ptr<Orv_BehaviorGroup> Orv_BehaviorGroup::AddBack(std::shared_ptr<Orv_Behavior> action) {
  if (Type == ActionGroupType::Join)
    Orv::Log->LogError("AddActionInBack group must be sequence", {});
  else if (action)
    m_AddBackBehaviors.push_back(std::move(action));
  return SelfGroup();
}

std::shared_ptr<Orv_BehaviorGroup> Orv_BehaviorGroup::AddCurLater(std::shared_ptr<Orv_Behavior> action) {
  if (Type == ActionGroupType::Join) {
    Orv::Log->LogError("AddActionCurLater group must be sequence", {});
  } else if (!m_HasCurrent) {
    Orv::Log->Log("AddActionCurLater m_CurActionNode is null", {});
  } else if (action) {
    m_Behaviors.insert(std::next(m_CurBehaviorNode), std::move(action));
  }
  return SelfGroup();
}

void Orv_BehaviorGroup::OnPreExecute() {
  if (Type == ActionGroupType::Join) return;
  m_HasCurrent = !m_Behaviors.empty();
  if (m_HasCurrent) m_CurBehaviorNode = m_Behaviors.begin();
}

void Orv_BehaviorGroup::OnExecute(float elapseSeconds, float realElapseSeconds) {
  if (IsComplete || !IsStart) return;
  auto keep = Self();
  if (Type == ActionGroupType::Join)
    JoinStep(elapseSeconds, realElapseSeconds);
  else
    SequenceStep(elapseSeconds, realElapseSeconds);
  if (m_Behaviors.empty()) IsComplete = true;
}

void Orv_BehaviorGroup::JoinStep(float elapseSeconds, float realElapseSeconds) {
  for (auto it = m_Behaviors.begin(); it != m_Behaviors.end();) {
    std::shared_ptr<Orv_Behavior> b = *it;
    if (b->IsComplete) {
      // The removed element has no successor: the rest are visited next tick.
      m_Behaviors.erase(it);
      GuardedGroupCall([&] { b->OnPostExecute(); });
      Release(*b);
      return;
    }
    if (!b->IsStart) {
      StartElement(*b);
      if (b->IsComplete) {
        ++it;
        continue;
      }
    }
    if (!b->IsComplete) GuardedGroupCall([&] { b->OnExecute(elapseSeconds, realElapseSeconds); });
    ++it;
  }
}

void Orv_BehaviorGroup::SequenceStep(float elapseSeconds, float realElapseSeconds) {
  if (!m_HasCurrent) return;
  std::shared_ptr<Orv_Behavior> b = *m_CurBehaviorNode;
  while (true) {
    if (b->IsComplete) {
      if (!m_Behaviors.empty()) m_Behaviors.pop_front();
      GuardedGroupCall([&] { b->OnPostExecute(); });
      Release(*b);
      for (auto& head : m_AddHeadBehaviors) m_Behaviors.push_front(head);
      m_AddHeadBehaviors.clear();
      for (auto& back : m_AddBackBehaviors) m_Behaviors.push_back(back);
      m_AddBackBehaviors.clear();
      if (m_Behaviors.empty()) {
        m_HasCurrent = false;
        return;
      }
      m_CurBehaviorNode = m_Behaviors.begin();
      b = *m_CurBehaviorNode;
    }
    bool startedNow = false;
    if (!b->IsStart) {
      StartElement(*b);
      startedNow = true;
    }
    if (!b->IsComplete) GuardedGroupCall([&] { b->OnExecute(elapseSeconds, realElapseSeconds); });
    if (!startedNow) return;
  }
}

void Orv_BehaviorGroup::OnComplete() {
  std::vector<std::shared_ptr<Orv_Behavior>> all(m_Behaviors.begin(), m_Behaviors.end());
  for (auto& b : all) b->CompleteImmediately();
  m_Behaviors.clear();
  m_HasCurrent = false;
}

void Orv_BehaviorGroup::Reset() {
  Orv_Behavior::Reset();
  std::vector<std::shared_ptr<Orv_Behavior>> all(m_Behaviors.begin(), m_Behaviors.end());
  m_Behaviors.clear();
  m_HasCurrent = false;
  for (auto& b : all) Release(*b);
  m_AddBackBehaviors.clear();
  m_AddHeadBehaviors.clear();
}

void Orv_BehaviorGroup::Clear() {
  Reset();
  IsInPool = true;
  m_PrepareAction = nullptr;
}

}  // namespace Orv_Runtime
