#pragma once
// A pooled box for a value travelling as an object (event data). The first read gives the
// box back with a delay: later reads in the same frame still see the value, reads after
// the next timer tick see T's default.
#include <memory>

#include "framework/core/IOrv_Mod_Pool.h"
#include "framework/core/Orv_PoolItem.h"
#include "framework/core/Orv_Root.h"

namespace Orv_Runtime {

template <class T>
class Orv_ValueRef : public Orv_PoolItem {
 public:
  static std::shared_ptr<Orv_ValueRef<T>> Pack(T data) {
    auto box = Orv::Pool->Get<Orv_ValueRef<T>>();
    box->value = std::move(data);
    box->isIningPool = false;
    return box;
  }
  // The value of data, which must be an Orv_ValueRef<T>; T's default for anything else.
  static T GetValue(const Orv_ObjectPtr& data) {
    auto* box = dynamic_cast<Orv_ValueRef<T>*>(data.get());
    return box ? box->Value() : T{};
  }
  const T& Value() {
    if (!isIningPool) {
      isIningPool = true;
      BackPoolDelay();
    }
    return value;
  }
  void Clear() override { value = T{}; }
  bool IsIningPool() const { return isIningPool; }

 private:
  T value{};
  bool isIningPool = true;
};

}  // namespace Orv_Runtime
