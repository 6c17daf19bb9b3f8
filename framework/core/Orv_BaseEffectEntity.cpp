/*
 * Runs the life of a pooled effect: it is taken from the pool with a template path, its object
 * instance arrives through a load callback, it may be shown for a limited time, and BackPool
 * detaches it from its holder and hands it to its pool. Load and timer callbacks hold weak
 * references, so a pending one neither keeps the effect alive nor touches a dropped one. The
 * invoke variant adds a second, independent timer that runs an action.
 */
#include "framework/core/Orv_BaseEffectEntity.h"

#include "framework/core/Orv.h"

namespace Orv_Runtime {

std::shared_ptr<Orv_BaseEffectEntity> Orv_BaseEffectEntity::Create(std::string path, InitAction init) {
  auto effect = Orv::Pool->Get<Orv_BaseEffectEntity>();
  effect->_m_TemplatePath = std::move(path);
  effect->_m_InitAction = std::move(init);
  return effect;
}

std::shared_ptr<Orv_BaseEffectEntity> Orv_BaseEffectEntity::SelfEffect() {
  return std::dynamic_pointer_cast<Orv_BaseEffectEntity>(weak_from_this().lock());
}

void Orv_BaseEffectEntity::LoadEffect(std::function<void()> onFinish, std::function<void()> onFail) {
  const std::string className = Orv_TypeName::FullOf(*this);
  // Copies the class name and path instead of capturing the effect, so a failure can still be
  // reported after the effect is gone.
  auto fail = [className, path = _m_TemplatePath, onFail] {
    Orv::Log->LogError("type {0} load TemplatePath {1} fail", {className, path});
    if (onFail) onFail();
  };
  if (!Orv::Gobj) return fail();  // the object asset module is not linked in
  std::weak_ptr<Orv_Entity> weak = weak_from_this();
  Orv::Gobj->GetAssetInstance(_m_TemplatePath,
                              [weak, onFinish, onFail, fail](engine::GameObjectPtr instance) {
                                if (!instance) return fail();
                                auto self = std::dynamic_pointer_cast<Orv_BaseEffectEntity>(weak.lock());
                                if (!self || self->IsInPool) {
                                  // Given back (or dropped) while loading: the instance goes straight back.
                                  Orv::Gobj->ReleaseAssetInstance(instance);
                                  return;
                                }
                                // Without a template path the load counts as failed, but no error
                                // line is written.
                                if (self->_m_TemplatePath.empty()) {
                                  Orv::Gobj->RecycleSceneObject(instance);
                                  if (onFail) onFail();
                                  return;
                                }
                                self->SetRoot(instance->transform());
                                instance->SetActive(false);
                                if (onFinish) onFinish();
                                if (self->_m_InitAction) self->_m_InitAction(self);
                                // Set last: onFinish and the init action run with the root in
                                // place, the object hidden and IsCreated still false.
                                self->IsCreated = true;
                              });
}

void Orv_BaseEffectEntity::StartShowTime(float time, bool ignoreTimeScale) {
  StopShowTime();
  std::weak_ptr<Orv_Entity> weak = weak_from_this();
  m_ShowTimer = Orv::Timer->GetTimer(
      time, true,
      [weak] {
        if (auto self = std::dynamic_pointer_cast<Orv_BaseEffectEntity>(weak.lock())) self->BackPool();
      },
      ignoreTimeScale);
  m_ShowTimer->Start();
}

void Orv_BaseEffectEntity::StopShowTime() {
  if (m_ShowTimer) m_ShowTimer->Stop();
  m_ShowTimer.reset();
}

void Orv_BaseEffectEntity::BackPool() {
  auto keep = SelfEffect();  // the holder's child list may hold the last reference
  // Marks the effect before anything is released, so a load still under way returns its instance
  // on arrival. Clear leaves this flag alone for the same reason.
  IsInPool = true;
  if (Orv::Effect) Orv::Effect->ForgetEffect(this);
  if (auto* holder = dynamic_cast<Orv_Entity*>(Holder())) holder->RemoveChild(this, false);
  if (holdPool) holdPool->Back(*this);
}

void Orv_BaseEffectEntity::Clear() {
  if (engine::GameObject* obj = gameObject()) {
    if (Orv::Gobj) Orv::Gobj->ReleaseAssetInstance(obj->shared_from_this());
    SetRoot(nullptr);  // released once: a second Clear must not release it again
  }
  m_CompleteListens.clear();
  IsCreated = false;
  IsCustomFinish = false;
  StopShowTime();
}

void Orv_InvokeEffectEntity::StartInvokeTimer(float time, bool ignoreTimeScale) {
  m_InvokeTime = time;
  StopInvokeTimer();
  std::weak_ptr<Orv_Entity> weak = weak_from_this();
  m_InvokeTimer = Orv::Timer->GetTimer(
      time, true,
      [weak] {
        if (auto self = std::dynamic_pointer_cast<Orv_InvokeEffectEntity>(weak.lock())) self->Invoke();
      },
      ignoreTimeScale);
  m_InvokeTimer->Start();
}

// May also be called ahead of the timer: the pending timer is then stopped, so the action does not
// run a second time.
void Orv_InvokeEffectEntity::Invoke() {
  if (m_InvokeAction) m_InvokeAction();
  StopInvokeTimer();
}

void Orv_InvokeEffectEntity::StopInvokeTimer() {
  if (m_InvokeTimer) m_InvokeTimer->Stop();
  m_InvokeTimer.reset();
}

void Orv_InvokeEffectEntity::Clear() {
  Orv_BaseEffectEntity::Clear();
  StopInvokeTimer();
}

}  // namespace Orv_Runtime
