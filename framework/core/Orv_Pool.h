#pragma once
#include <memory>
#include <type_traits>

#include "framework/core/IOrv_PoolItem.h"

namespace Orv_Runtime {

// Schedules obj's return through a zero-second, one-shot, unscaled timer.
void Orv_PoolBackDelay(const std::shared_ptr<IOrv_Pool>& pool, std::shared_ptr<IOrv_PoolItem> obj);

template <class T>
class Orv_Pool : public IOrv_Pool, public std::enable_shared_from_this<Orv_Pool<T>> {
  static_assert(std::is_base_of_v<IOrv_PoolItem, T>, "pooled classes implement IOrv_PoolItem");

 public:
  std::shared_ptr<T> Get() { return Get<T>(); }
  template <class U>
  std::shared_ptr<U> Get() {
    static_assert(std::is_base_of_v<T, U>, "U derives from the pool's class");
    auto item = std::make_shared<U>();
    item->SetPool(this->shared_from_this());
    return item;
  }
  void Back(IOrv_PoolItem& obj) override { obj.Clear(); }
  void Back(T& obj) { static_cast<IOrv_PoolItem&>(obj).Clear(); }
  void BackDelay(std::shared_ptr<IOrv_PoolItem> obj) override {
    Orv_PoolBackDelay(this->shared_from_this(), std::move(obj));
  }
};

}  // namespace Orv_Runtime
