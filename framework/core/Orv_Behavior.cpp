#include "framework/core/Orv_Behavior.h"

#include "framework/core/Orv.h"
#include "framework/core/Orv_BehaviorGroup.h"
#include "framework/core/Orv_Guard.h"

namespace Orv_Runtime {

void Orv_Behavior::Release(Orv_Behavior& b) {
  if (b.IsRetain)
    b.Reset();
  else
    b.BackPool();
}

void Orv_Behavior::Reset() {
  IsComplete = false;
  IsStart = false;
  Initiator = nullptr;
}

void Orv_Behavior::Clear() {
  Reset();
  IsInPool = true;
  m_PrepareAction = nullptr;
}

void Orv_Behavior::PrepareAction() {
  if (!m_PrepareAction) return;
  if (!Orv_GuardedCall(m_PrepareAction)) IsComplete = true;
}

void Orv_Behavior::CompleteImmediately() {
  if (IsComplete) return;
  auto keep = Self();  // removal may drop the last other reference
  if (!IsStart) {
    PrepareAction();
    OnPreExecute();
  }
  OnComplete();
  OnPostExecute();
  if (Initiator)
    Orv::Behavior->Remove(Initiator, keep);
  else
    Release(*this);
}

std::shared_ptr<Orv_Behavior> Orv_Behavior::AddTo(Orv_BehaviorGroup& group) {
  group.Add(Self());
  return Self();
}
std::shared_ptr<Orv_Behavior> Orv_Behavior::AddToHead(Orv_BehaviorGroup& group) {
  group.AddHead(Self());
  return Self();
}
std::shared_ptr<Orv_Behavior> Orv_Behavior::AddToBack(Orv_BehaviorGroup& group) {
  group.AddBack(Self());
  return Self();
}
std::shared_ptr<Orv_Behavior> Orv_Behavior::AddToCurLater(Orv_BehaviorGroup& group) {
  group.AddCurLater(Self());
  return Self();
}
std::shared_ptr<Orv_Behavior> Orv_Behavior::SetPrepareAction(std::function<void()> prepare) {
  m_PrepareAction = std::move(prepare);
  return Self();
}

}  // namespace Orv_Runtime
