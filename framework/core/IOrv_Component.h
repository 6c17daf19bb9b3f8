#pragma once
#include <memory>

#include "engine/core/Transform.h"
#include "framework/core/IOrv_ObserveData.h"
#include "framework/core/Orv_HolderLink.h"
#include "framework/core/Orv_Object.h"

namespace Orv_Runtime {

// What every attachable part of an entity implements: its holder, the transform it works
// on, its flags and creation arguments, and the lifecycle callbacks.
class IOrv_Component : public virtual Orv_Object, public IOrv_Disposable {
 public:
  virtual IOrv_Component* Holder() const = 0;
  virtual void SetHolder(IOrv_Component* holder) = 0;
  // The transform, or null when there is none or its scene object has been destroyed.
  virtual engine::Transform* Root() const = 0;
  virtual void SetRoot(engine::Transform* root) = 0;
  virtual bool enabled() const = 0;
  virtual void SetEnabled(bool value) = 0;
  virtual bool active() const = 0;
  virtual const Orv_Args& Args() const = 0;
  virtual void SetArgs(Orv_Args args) = 0;
  virtual void OnCreated() = 0;
  virtual void OnEnabled() = 0;
  virtual void OnDisabled() = 0;
  virtual void SetActive(bool active) = 0;
  virtual void Destroy() = 0;

  // Expires when this part is destroyed: holder links to it read as empty from then on.
  std::weak_ptr<const void> Lifetime() const { return m_Lifetime.Watch(); }

 protected:
  void EndLifetime() { m_Lifetime.End(); }

 private:
  Orv_Lifetime m_Lifetime;
};

}  // namespace Orv_Runtime
