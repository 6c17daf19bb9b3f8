#pragma once
#include <memory>
#include <typeindex>

#include "framework/core/IOrv_Module.h"
#include "framework/core/Orv_Pool.h"

namespace Orv_Runtime {

// Pools of reusable objects, one per class, made on first request. Get hands out a pooled
// object (new when the pool is empty) that the caller owns through its shared pointer and
// gives back with its BackPool; an object is never handed out twice at once. The pool
// serves no request before the module's Initialize (it is first in the start-up order).
class IOrv_Mod_Pool : public IOrv_Module {
 public:
  template <class T>
  std::shared_ptr<Orv_Pool<T>> GetPool() {
    return std::static_pointer_cast<Orv_Pool<T>>(FindOrAddPool(
        typeid(T), []() -> std::shared_ptr<IOrv_Pool> { return std::make_shared<Orv_Pool<T>>(); }));
  }
  template <class T>
  std::shared_ptr<T> Get() {
    return GetPool<T>()->Get();
  }
  template <class T, class U>
  std::shared_ptr<U> Get() {
    return GetPool<T>()->template Get<U>();
  }

 protected:
  using PoolFactory = std::shared_ptr<IOrv_Pool> (*)();
  // The registered pool of the class, made with make on first request.
  virtual std::shared_ptr<IOrv_Pool> FindOrAddPool(std::type_index type, PoolFactory make) = 0;
};

}  // namespace Orv_Runtime
