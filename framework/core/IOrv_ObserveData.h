#pragma once
#include <string_view>

#include "framework/core/Orv_Object.h"

namespace Orv_Runtime {

class IOrv_Disposable {
 public:
  virtual ~IOrv_Disposable() = default;
  virtual void Dispose() = 0;
};

// Data that raise events with their argument array as the event's data.
class IOrv_ObserveData {
 public:
  virtual ~IOrv_ObserveData() = default;
  virtual void CallEvent(std::string_view ev, const Orv_Args& argvs) = 0;
};

// Raises ev with argvs boxed as an Orv_ObjectArray.
void Orv_CallObserveEvent(std::string_view ev, const Orv_Args& argvs);

}  // namespace Orv_Runtime
