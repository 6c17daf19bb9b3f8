#pragma once
// Pooled items and pools. A pool constructs a new item on every request and keeps none:
// giving an item back clears it, and holders that still refer to it see its cleared state.
#include <memory>

#include "framework/core/Orv_Object.h"

namespace Orv_Runtime {

class IOrv_PoolItem;

class IOrv_Pool {
 public:
  virtual ~IOrv_Pool() = default;
  virtual void Back(IOrv_PoolItem& obj) = 0;
  // Clears the item in the timer module's next tick; the pool keeps it alive until then.
  virtual void BackDelay(std::shared_ptr<IOrv_PoolItem> obj) = 0;
};

class IOrv_PoolItem : public virtual Orv_Object {
 public:
  virtual void SetPool(std::shared_ptr<IOrv_Pool> pool) = 0;
  virtual void BackPool() = 0;
  virtual void Clear() = 0;
};

}  // namespace Orv_Runtime
