#pragma once
#include "framework/core/Orv_PoolItem.h"

namespace Orv_Runtime {

// Base of typed event data: taken from the pool by the raiser, filled, raised with its own
// class as the id (Orv_EventId::Of<T>()), and given back to its pool after the dispatch.
class Orv_BaseEvent : public Orv_PoolItem {
 public:
  void Clear() override {}
};

}  // namespace Orv_Runtime
