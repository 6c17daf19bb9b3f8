#pragma once
// Drives the animator on its object by state name and hands the clips' animation events to
// the callbacks registered by their owners.
#include <functional>
#include <map>
#include <string>

#include "engine/ui/Animator.h"
#include "engine/ui/ParticleSystem.h"
#include "framework/core/Orv_BehaviorWaits.h"
#include "framework/ui/Orv_UIViewComponent.h"

namespace Orv_Runtime {

class Orv_UIAnimator : public Orv_UIMonoViewComponent,
                       public engine::IAnimationEventReceiver,
                       public IOrv_PlayEndAnimator {
 public:
  using EventCallback = std::function<void(const std::string&)>;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void SetEnable(bool enable);
  void PlayAnimationByName(const std::string& name);
  // The state last played has run to its end (a looping state never ends).
  bool IsPlayEnd() const override;
  // The first callback of an owner stays; later ones of the same owner are ignored.
  void AddAnimationEvent(const void* who, EventCallback action);
  void RemoveAnimationEvent(const void* who) { m_AnimationEventCallback.erase(who); }
  // Called by animation events placed in the clips, with their string parameter.
  void OnAnimationEvent(const std::string& nameAndEvent);
  void OnAnimationEvent(const std::string& functionName, const std::string& parameter) override;

  engine::Animator* Target() const { return m_Animator.Get().get(); }
  bool WantsUpdate() const override { return false; }

 private:
  std::string m_CurPlayName;
  engine::WeakRef<engine::Animator> m_Animator;
  std::map<const void*, EventCallback> m_AnimationEventCallback;
};

// Restarts the particle system on its object from empty on every Play.
class Orv_ParticleComponent : public Orv_UIViewContainer {
 public:
  void OnCreated() override;
  void Play();
  engine::ParticleSystem* Target() const { return m_ParticleSystem.Get().get(); }

 private:
  engine::WeakRef<engine::ParticleSystem> m_ParticleSystem;
};

}  // namespace Orv_Runtime
