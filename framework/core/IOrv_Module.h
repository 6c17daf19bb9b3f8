#pragma once
// The base of every module: a start-up routine the root steps to its end, and a per-frame
// tick with the frame's scaled and unscaled delta seconds.
#include "engine/core/Task.h"

namespace Orv_Runtime {

// The contract every module shares (each IOrv_Mod_* interface adds its own):
// - One thread: every operation is called on the main thread, in a frame; only the Log
//   module's *InMainThread forms may be called from other threads.
// - Ownership: the root creates the module of a slot once (from the last class installed
//   for the slot before then) and owns it for the rest of the process; the Orv::<Slot> pointers stay valid
//   until then. A slot whose layer is not linked in stays null.
// - Life: Initialize runs once, in Orv_InitializeOrder, each module's routine to its end
//   before the next one starts; Running(scaled, unscaled delta seconds) then runs once per
//   frame for the modules of Orv_TickOrder, inside the root's component update.
// - Failure: callbacks a module calls for its caller are guarded: one that throws is
//   logged and the module goes on with the next. Bad input (an unknown key, a failed
//   download) is reported through the callback's empty value and a logged line, never an
//   exception out of the module.
class IOrv_Module {
 public:
  virtual ~IOrv_Module() = default;
  virtual engine::Task Initialize() = 0;
  virtual void Running(float elapseSeconds, float realElapseSeconds) = 0;
};

}  // namespace Orv_Runtime
