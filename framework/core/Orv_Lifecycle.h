#pragma once
// How the framework follows the application's life (engine::Lifecycle):
//   background   the run stands still: no timer of the timer module fires, no tween moves,
//                the scaled clock stops and every sound holds; the preference store is
//                saved at once
//   foreground   the framework lets go of its own hold
//   low memory   textures drop the copies they can make again from their encoded images
//   terminating  the preference store is saved
// Then each event is raised on the event bus as an Orv_LifecycleEvent, for the game and
// the other modules. Anyone may hold the pause longer than the background lasts (the game
// keeps it until the player taps to continue); the run stands still while any hold is on.
#include "engine/core/Lifecycle.h"
#include "framework/core/Orv_BaseEvent.h"

namespace Orv_Runtime {

class Orv_LifecycleEvent : public Orv_BaseEvent {
 public:
  engine::LifecycleEvent Kind = engine::LifecycleEvent::LowMemory;
  void Clear() override { Kind = engine::LifecycleEvent::LowMemory; }
};

class Orv_Lifecycle {
 public:
  // Starts listening (the root does it when it is initialised; safe to call again).
  static void Install();
  // Holds or lets go of the pause for `holder` (any address that names the holder).
  static void HoldPause(const void* holder);
  static void ReleasePause(const void* holder);
  static bool IsPaused();
  // Tests: stops listening and lets go of every hold.
  static void Reset();
};

}  // namespace Orv_Runtime
