/*
 * Starts, shows and removes effects, with or without a parent entity. AttachNewEffect keeps a new
 * effect alive in m_Kept while it loads; on success it goes to the parent's child list or, without
 * a parent, is shown and stays kept until ForgetEffect. Removal goes through the effect's own
 * BackPool.
 */
#include "framework/core/Orv_Mod_Effect.h"

#include <vector>

#include "framework/core/Orv.h"

namespace Orv_Runtime {

void Orv_Mod_Effect::RemoveEffect(const std::shared_ptr<Orv_BaseEffectEntity>& effect) {
  if (effect) effect->BackPool();
}

void Orv_Mod_Effect::RemoveEffect(Orv_Entity* parent, std::type_index type) {
  if (!parent) return;
  const auto* list = parent->GetChild(type);
  if (!list) return;
  // Each BackPool removes the effect from the list: walk a copy.
  std::vector<std::shared_ptr<Orv_Entity>> effects(*list);
  for (auto& e : effects)
    if (auto* effect = dynamic_cast<Orv_BaseEffectEntity*>(e.get())) effect->BackPool();
}

// The parent must not be null. Returns false when it has no status effects.
bool Orv_Mod_Effect::ShowStatusEffects(Orv_Entity* parent) {
  const auto* list = parent->GetChild(typeid(Orv_StatusEffectEntity));
  if (!list || list->empty()) return false;
  std::vector<std::shared_ptr<Orv_Entity>> effects(*list);
  for (auto& e : effects)
    if (auto* effect = dynamic_cast<Orv_BaseEffectEntity*>(e.get())) effect->Show();
  return true;
}

void Orv_Mod_Effect::AttachNewEffect(std::shared_ptr<Orv_BaseEffectEntity> effect, Orv_Entity* parent,
                                     std::type_index childClass, const Orv_Args& args) {
  effect->IsInPool = false;
  effect->SetArgs(args);
  // Stored before loading starts, because the callbacks hold only weak pointers and may need to
  // remove this entry.
  m_Kept[effect.get()] = effect;
  std::weak_ptr<Orv_BaseEffectEntity> weakEffect = effect;
  // A parent owned by a shared pointer is watched, so one disposed meanwhile gets nothing.
  std::weak_ptr<Orv_Entity> weakParent = parent ? parent->weak_from_this() : std::weak_ptr<Orv_Entity>();
  // A parent not owned by a shared pointer cannot be watched and is used through the raw pointer,
  // so it must outlive the load.
  const bool watched = parent && !weakParent.expired();
  effect->LoadEffect(
      [weakEffect, parent, weakParent, watched, childClass] {
        auto e = weakEffect.lock();
        if (!e) return;
        if (!parent) {
          e->OnCreated();
          e->Show();
          return;
        }
        std::shared_ptr<Orv_Entity> keepParent = weakParent.lock();
        // The parent died during the load, so the effect goes back to its pool unshown.
        if (watched && !keepParent) {
          e->BackPool();
          return;
        }
        parent->AddChild(childClass, e);
        // From here on the parent's child list holds it.
        if (Orv::Effect) Orv::Effect->ForgetEffect(e.get());
      },
      [weakEffect] {
        // The load failed: the module lets go, and the local pointer keeps the effect alive until
        // this returns.
        if (auto e = weakEffect.lock(); e && Orv::Effect) Orv::Effect->ForgetEffect(e.get());
      });
}

void Orv_Mod_Effect::ForgetEffect(const Orv_BaseEffectEntity* effect) { m_Kept.erase(effect); }

}  // namespace Orv_Runtime
