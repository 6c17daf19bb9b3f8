#pragma once
// Ready-made behaviour sequences for effects (wait for creation, timing, moving through
// world space) and conversions of positions and sort orders for the UI layers. The groups
// run once queued with Orv::Behavior->Add or placed in a running group.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "framework/core/Orv_BaseEffectEntity.h"
#include "framework/core/Orv_BehaviorGroup.h"
#include "framework/core/Orv_BehaviorWaits.h"
#include "framework/core/Orv_UILayerNames.h"

namespace Orv_Runtime {

class Orv_EffectUtil {
 public:
  static constexpr Orv_UILayerNames CradLayer = Orv_UILayerNames::Backgroud;
  static constexpr Orv_UILayerNames EffectLayer = Orv_UILayerNames::Effect;

  using EffectPtr = std::shared_ptr<Orv_BaseEffectEntity>;

  static std::shared_ptr<Orv_BehaviorWait> GenWaitCreateBehavior(EffectPtr effect,
                                                                 std::function<void()> onCreate);
  static std::shared_ptr<Orv_BehaviorGroup> GenWaitCreateAndSetShowTimeBehavior(EffectPtr effect,
                                                                                float second);
  static std::shared_ptr<Orv_BehaviorGroup> GenWorldMoveBehavior(EffectPtr effect, engine::Vec3 start,
                                                                 engine::Vec3 end, float time,
                                                                 std::function<void()> onFinish,
                                                                 bool isBackPool, engine::Ease e,
                                                                 float delayTime);
  static std::shared_ptr<Orv_BehaviorDelay> GenWaitEffectTimeBehavior(EffectPtr effect, float second);
  static std::shared_ptr<Orv_BehaviorCallback> GenStartInvokeTimeBehavior(
      std::shared_ptr<Orv_InvokeEffectEntity> effect, float second);
  static std::shared_ptr<Orv_BehaviorCallback> GenSetShowTimeBehavior(EffectPtr effect, float second);

  static engine::Vec3 TurnWorldPosZToEffectLayer(engine::Vec3 worldPos);
  static engine::Vec3 TurnWorldPosZToLayer(Orv_UILayerNames layerName, engine::Vec3 worldPos);
  static int GetCardEffectSortOrder(EffectOrderLevel level);
  static int GetEffectSortOrder(EffectOrderLevel level);
};

}  // namespace Orv_Runtime
