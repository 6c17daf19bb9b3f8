#include "framework/core/Orv_EffectUtil.h"

#include "engine/tween/Tween.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_Guard.h"

namespace Orv_Runtime {

std::shared_ptr<Orv_BehaviorWait> Orv_EffectUtil::GenWaitCreateBehavior(EffectPtr effect,
                                                                        std::function<void()> onCreate) {
  return Orv_BehaviorWait::Create(
      [effect, onCreate] {
        if (effect->IsInPool)
          Orv::Log->LogError("You waiting effect " + Orv_TypeName::ShortOf(*effect) + " is in the pool!!!",
                             {});
        if (effect->IsCreated && onCreate) {
          Orv_GuardedCall(onCreate);
        }
        return effect->IsCreated;
      },
      -1);
}

std::shared_ptr<Orv_BehaviorCallback> Orv_EffectUtil::GenSetShowTimeBehavior(EffectPtr effect, float second) {
  return Orv_BehaviorCallback::Create([effect, second] { effect->StartShowTime(second, false); });
}

std::shared_ptr<Orv_BehaviorGroup> Orv_EffectUtil::GenWaitCreateAndSetShowTimeBehavior(EffectPtr effect,
                                                                                       float second) {
  auto seq = Orv_BehaviorGroup::Create(ActionGroupType::Sequence);
  seq->Add(GenWaitCreateBehavior(effect, nullptr));
  seq->Add(GenSetShowTimeBehavior(effect, second));
  return seq;
}

std::shared_ptr<Orv_BehaviorDelay> Orv_EffectUtil::GenWaitEffectTimeBehavior(EffectPtr, float second) {
  return Orv_BehaviorDelay::Create(second, false);
}

std::shared_ptr<Orv_BehaviorCallback> Orv_EffectUtil::GenStartInvokeTimeBehavior(
    std::shared_ptr<Orv_InvokeEffectEntity> effect, float second) {
  return Orv_BehaviorCallback::Create([effect, second] { effect->StartInvokeTimer(second, false); });
}

std::shared_ptr<Orv_BehaviorGroup> Orv_EffectUtil::GenWorldMoveBehavior(EffectPtr effect, engine::Vec3 start,
                                                                        engine::Vec3 end, float time,
                                                                        std::function<void()> onFinish,
                                                                        bool isBackPool, engine::Ease e,
                                                                        float delayTime) {
  auto seq = Orv_BehaviorGroup::Create(ActionGroupType::Sequence);
  seq->Add(Orv_BehaviorCallback::Create([effect, start] {
    if (engine::Transform* root = effect->Root()) root->SetPosition(start);
  }));
  std::shared_ptr<Orv_Behavior> move = Orv::Pool->Get<Orv_Behavior>();
  std::weak_ptr<Orv_Behavior> weakMove = move;
  move->SetPrepareAction([effect, end, time, e, weakMove] {
    engine::Transform* root = effect->Root();
    auto done = [weakMove] {
      if (auto m = weakMove.lock()) m->IsComplete = true;
    };
    if (!root) return done();
    // A tween that ends quietly (its object destroyed) still ends the step.
    engine::Tweens::Move(root, end, time)->SetEase(e)->OnComplete(done)->OnKill(done);
  });
  seq->Add(move);
  seq->Add(Orv_BehaviorDelay::Create(delayTime, false));
  seq->Add(Orv_BehaviorCallback::Create([effect, onFinish, isBackPool] {
    if (onFinish) {
      Orv_GuardedCall(onFinish);
    }
    if (isBackPool) effect->BackPool();
  }));
  return seq;
}

engine::Vec3 Orv_EffectUtil::TurnWorldPosZToLayer(Orv_UILayerNames layerName, engine::Vec3 worldPos) {
  if (!Orv::UI) return worldPos;
  engine::Transform* layer = Orv::UI->GetLayerTransform(layerName);
  if (!layer) return worldPos;
  const float z = layer->position().z;
  // The UI module answers 1 for an orthographic layer camera, which keeps x and y.
  const float s = Orv::UI->GetKeep2DShowAt3DCameraScale(layerName, z);
  if (s == 1.f || s == 0.f) return {worldPos.x, worldPos.y, z};
  return {worldPos.x * (1 / s), worldPos.y * (1 / s), z};
}

engine::Vec3 Orv_EffectUtil::TurnWorldPosZToEffectLayer(engine::Vec3 worldPos) {
  return TurnWorldPosZToLayer(EffectLayer, worldPos);
}

int Orv_EffectUtil::GetCardEffectSortOrder(EffectOrderLevel level) {
  return static_cast<int>(level) + (Orv::UI ? Orv::UI->GetSortingOrder(CradLayer) : 0);
}

int Orv_EffectUtil::GetEffectSortOrder(EffectOrderLevel level) {
  return static_cast<int>(level) + (Orv::UI ? Orv::UI->GetSortingOrder(EffectLayer) : 0);
}

}  // namespace Orv_Runtime
