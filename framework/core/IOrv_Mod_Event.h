#pragma once
#include "framework/core/IOrv_EventHandler.h"
#include "framework/core/IOrv_Module.h"

namespace Orv_Runtime {

// Synchronous publish/subscribe by event id. Call runs every callback registered for the
// id, in registration order, before it returns; a callback that throws is logged and the
// next one runs. Rules for handler authors: a callback added during a Call of the same id
// is called in that same Call; a callback that removes itself ends the walk (the later
// callbacks of that id are not called in that Call). Add of a handler object already
// registered is refused with an error; Remove of one that is not registered is a no-op. The module does not
// own handlers: remove them before they are destroyed.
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
