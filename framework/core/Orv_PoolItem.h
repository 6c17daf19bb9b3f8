#pragma once
#include <memory>

#include "framework/core/IOrv_PoolItem.h"

namespace Orv_Runtime {

// Base of the framework's pooled objects. Items made directly (not by a pool) have no
// pool, and giving them back does nothing, not even Clear().
class Orv_PoolItem : public IOrv_PoolItem, public std::enable_shared_from_this<Orv_PoolItem> {
 public:
  void SetPool(std::shared_ptr<IOrv_Pool> pool) override { holdPool = std::move(pool); }
  void BackPool() override {
    if (holdPool) holdPool->Back(*this);
  }
  void BackPoolDelay();
  void Clear() override = 0;
  const std::shared_ptr<IOrv_Pool>& HoldPool() const { return holdPool; }

 protected:
  std::shared_ptr<IOrv_Pool> holdPool;
};

}  // namespace Orv_Runtime
