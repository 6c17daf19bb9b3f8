#pragma once
#include "framework/core/IOrv_EventHandler.h"
#include "framework/core/IOrv_Module.h"

namespace Orv_Runtime {

class IOrv_Mod_Event : public IOrv_Module {
 public:
  virtual void Add(IOrv_EventHandler* obj) = 0;
  virtual void Add(const Orv_EventAction& action) = 0;
  virtual void Remove(IOrv_EventHandler* obj) = 0;
  virtual void Remove(const Orv_EventAction& action) = 0;
  // The id goes by reference: a view is three words, which by value travel through memory.
  virtual void Call(const Orv_EventIdView& cmd, const Orv_ObjectPtr& data) = 0;
  void Call(const Orv_EventIdView& cmd) { Call(cmd, nullptr); }
};

}  // namespace Orv_Runtime
