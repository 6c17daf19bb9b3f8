/*
 * Declares the effect module, whose only state is the set of effects it must keep alive itself.
 * AttachNewEffect adds to that set and ForgetEffect takes away.
 */
#pragma once
#include <memory>
#include <unordered_map>

#include "framework/core/IOrv_Mod_Effect.h"
#include "framework/core/Orv_BaseEffectEntity.h"

namespace Orv_Runtime {

class Orv_Mod_Effect : public IOrv_Mod_Effect {
 public:
  engine::Task Initialize() override { co_return; }
  void Running(float, float) override {}

  using IOrv_Mod_Effect::RemoveEffect;
  void RemoveEffect(const std::shared_ptr<Orv_BaseEffectEntity>& effect) override;
  void RemoveEffect(Orv_Entity* parent, std::type_index type) override;
  bool ShowStatusEffects(Orv_Entity* parent) override;
  void AttachNewEffect(std::shared_ptr<Orv_BaseEffectEntity> effect, Orv_Entity* parent,
                       std::type_index childClass, const Orv_Args& args) override;
  // May drop the last reference and so destroy the effect; one that is not kept is ignored.
  void ForgetEffect(const Orv_BaseEffectEntity* effect) override;
  // Effects handed over to a parent no longer count.
  size_t KeptCount() const { return m_Kept.size(); }

 private:
  // Effects nobody else may hold: loading ones, and shown ones without a parent.
  std::unordered_map<const Orv_BaseEffectEntity*, std::shared_ptr<Orv_BaseEffectEntity>> m_Kept;
};

}  // namespace Orv_Runtime
