#pragma once
#include <memory>
#include <type_traits>
#include <typeindex>

#include "framework/core/IOrv_Mod_Pool.h"
#include "framework/core/IOrv_Module.h"
#include "framework/core/Orv_BaseEffectEntity.h"
#include "framework/core/Orv_Object.h"
#include "framework/core/Orv_Root.h"

namespace Orv_Runtime {

class Orv_Entity;
class Orv_BaseEffectEntity;
class Orv_StatusEffectEntity;

// Effects attached to entities, pooled. AddEffect returns the effect at once; it is shown
// once its template instance arrives, and not at all if the parent is gone by then.
// RemoveEffect gives effects back to their pool.
class IOrv_Mod_Effect : public IOrv_Module {
 public:
  // A new pooled effect attached to parent (or shown on its own) once its template instance
  // arrives. A status effect on a parent that already has status effects shows those
  // again and returns empty.
  template <class T>
  std::shared_ptr<T> AddEffect(Orv_Entity* parent, const Orv_Args& args) {
    if constexpr (std::is_same_v<T, Orv_StatusEffectEntity>) {
      if (parent && ShowStatusEffects(parent)) return nullptr;
    }
    std::shared_ptr<T> effect = Orv::Pool->Get<T>();
    AttachNewEffect(effect, parent, typeid(T), args);
    return effect;
  }
  template <class T>
  void RemoveEffect(Orv_Entity* parent) {
    RemoveEffect(parent, typeid(T));
  }
  virtual void RemoveEffect(const std::shared_ptr<Orv_BaseEffectEntity>& effect) = 0;

  // Behind the generic forms above.
  virtual void RemoveEffect(Orv_Entity* parent, std::type_index type) = 0;
  virtual bool ShowStatusEffects(Orv_Entity* parent) = 0;
  virtual void AttachNewEffect(std::shared_ptr<Orv_BaseEffectEntity> effect, Orv_Entity* parent,
                               std::type_index childClass, const Orv_Args& args) = 0;
  // The module keeps an added effect alive while it loads and, without a parent, while it
  // shows; an effect given back is let go.
  virtual void ForgetEffect(const Orv_BaseEffectEntity* effect) = 0;
};

}  // namespace Orv_Runtime
