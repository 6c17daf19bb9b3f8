/*
 * Plays animator states and restarts particle systems through weak references looked up on the
 * root object in OnCreated. Without the component, playing does nothing. PlayAnimationByName
 * remembers the state name, and IsPlayEnd compares the animator's current state with it. Clip
 * events arrive by function name and are passed to the registered callbacks.
 */
#include "framework/ui/Orv_UIAnimator.h"

#include "engine/core/GameObject.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_Guard.h"

namespace Orv_Runtime {

void Orv_UIAnimator::OnCreated() {
  Orv_UIMonoViewComponent::OnCreated();
  m_AnimationEventCallback.clear();
  if (engine::Transform* root = Root()) m_Animator = root->gameObject()->GetComponent<engine::Animator>();
}

void Orv_UIAnimator::OnEnabled() {
  Orv_UIMonoViewComponent::OnEnabled();
  SetEnable(true);
}

void Orv_UIAnimator::OnDisabled() {
  Orv_UIMonoViewComponent::OnDisabled();
  SetEnable(false);
}

void Orv_UIAnimator::SetEnable(bool enable) {
  if (auto a = m_Animator.Get()) a->SetEnabled(enable);
}

void Orv_UIAnimator::PlayAnimationByName(const std::string& name) {
  m_CurPlayName = name;
  auto a = m_Animator.Get();
  if (!a) return;
  // Time 0 starts the state from its beginning, also when it is already playing.
  a->Play(name, -1, 0);
  a->Update(0);  // the first pose shows in this frame
}

bool Orv_UIAnimator::IsPlayEnd() const {
  auto a = m_Animator.Get();
  // With no animator there is nothing to wait for, so a waiter is released at once.
  if (!a) return true;
  const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  // The name check keeps another state's finished run from counting: until the animator is in the
  // requested state the answer is false.
  return info.IsName(m_CurPlayName) && !info.loop && info.normalizedTime >= 1.f;
}

void Orv_UIAnimator::AddAnimationEvent(const void* who, EventCallback action) {
  m_AnimationEventCallback.emplace(who, std::move(action));
}

void Orv_UIAnimator::OnAnimationEvent(const std::string& nameAndEvent) {
  // A copy: a callback may add or remove callbacks.
  auto callbacks = m_AnimationEventCallback;
  for (auto& entry : callbacks) {
    if (!entry.second) continue;
    // Each callback is guarded on its own, so one that throws does not keep the rest from being
    // called.
    Orv_GuardedCall([&] { entry.second(nameAndEvent); });
  }
}

void Orv_UIAnimator::OnAnimationEvent(const std::string& functionName, const std::string& parameter) {
  if (functionName == "OnAnimationEvent") OnAnimationEvent(parameter);
}

void Orv_ParticleComponent::OnCreated() {
  Orv_UIViewContainer::OnCreated();
  if (engine::Transform* root = Root())
    m_ParticleSystem = root->gameObject()->GetComponent<engine::ParticleSystem>();
}

void Orv_ParticleComponent::Play() {
  auto ps = m_ParticleSystem.Get();
  if (!ps) return;
  ps->Pause();
  ps->Clear();
  ps->Play();
}

}  // namespace Orv_Runtime
