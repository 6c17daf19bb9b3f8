#pragma once
// Short-lived visual entities (an object template instance such as a particle burst or a
// status marker) attached to an owning entity, shown for a time or until told otherwise,
// then given back to their pool.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/IOrv_PoolItem.h"
#include "framework/core/Orv_Entity.h"
#include "framework/core/Orv_Timer.h"

namespace Orv_Runtime {

class IOrv_EffectEntity {
 public:
  virtual ~IOrv_EffectEntity() = default;
};

enum class EffectOrderLevel : int32_t { Low = -10, None = 0, BasicDown = 100, Basic = 200, BasicUp = 300 };

class Orv_BaseEffectEntity : public Orv_Entity, public IOrv_PoolItem, public IOrv_EffectEntity {
 public:
  using InitAction = std::function<void(const std::shared_ptr<Orv_BaseEffectEntity>&)>;

  // A pooled base effect for a template.
  static std::shared_ptr<Orv_BaseEffectEntity> Create(std::string path, InitAction init);

  // Loads the template instance: it arrives hidden, then onFinish, the init action, created.
  // onFail runs instead when no instance comes (failed load, or no template to show).
  void LoadEffect(std::function<void()> onFinish, std::function<void()> onFail = {});
  void StartShowTime(float time, bool ignoreTimeScale);
  void StopShowTime();

  void SetPool(std::shared_ptr<IOrv_Pool> pool) override { holdPool = std::move(pool); }
  void BackPool() override;
  virtual void Show() { SetActive(true); }
  virtual void Hide() { SetActive(false); }
  void Clear() override;

  std::string _m_TemplatePath;
  InitAction _m_InitAction;
  std::vector<std::function<void()>> m_CompleteListens;
  bool IsCreated = false;
  bool IsInPool = false;
  bool IsCustomFinish = false;

 protected:
  std::shared_ptr<Orv_BaseEffectEntity> SelfEffect();
  std::shared_ptr<Orv_Timer> m_ShowTimer;
  std::shared_ptr<IOrv_Pool> holdPool;
};

class Orv_InvokeEffectEntity : public Orv_BaseEffectEntity {
 public:
  void SetInvokeAction(std::function<void()> action) { m_InvokeAction = std::move(action); }
  void StartInvokeTimer(float time, bool ignoreTimeScale);
  virtual void Invoke();
  void StopInvokeTimer();
  void Clear() override;

 protected:
  std::shared_ptr<Orv_Timer> m_InvokeTimer;
  std::function<void()> m_InvokeAction;
  float m_InvokeTime = 0;
};

// Its class is what AddEffect treats specially: one set of status effects per parent.
class Orv_StatusEffectEntity : public Orv_BaseEffectEntity {};

}  // namespace Orv_Runtime
