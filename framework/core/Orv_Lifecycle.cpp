/*
 * Turns application life events into a framework-wide pause, preference saves and bus events.
 * Install registers OnLifecycleEvent, which does the framework's own work first and then raises
 * the event on the bus, so listeners to the background event already find the run paused. The
 * pause is a set of holder addresses in one shared PauseState, and ApplyPause runs only when that
 * set gains its first holder or loses its last.
 */
#include "framework/core/Orv_Lifecycle.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/HeapTrim.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "framework/core/IOrv_Mod_Event.h"
#include "framework/core/IOrv_Mod_Pool.h"
#include "framework/core/Orv.h"
#include "framework/core/Orv_EventId.h"

namespace Orv_Runtime {

namespace {
struct PauseState {
  // Zero means not listening; Install and Reset both go by it.
  int listener = 0;
  std::vector<const void*> holders;
  float timeScale = 1;  // the scale in force before the pause
};
PauseState& PauseState_() {
  static PauseState s;
  return s;
}
// The framework's own hold, for as long as the application is in the background.
const char kBackgroundHold = 0;

// Must not run twice in a row with true: the second call would save the scale 0 and the release
// would restore a stopped clock. With a scale of 0.5 and two holders, the first hold saves 0.5,
// the second changes nothing, and the last release puts 0.5 back.
void ApplyPause(bool paused) {
  engine::Tweens::SetPaused(paused);
  engine::AudioDevice::SetPaused(paused);
  if (paused) {
    PauseState_().timeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
  } else {
    engine::Time::SetTimeScale(PauseState_().timeScale);
  }
}

// Without the event or pool module nothing is raised, but the caller's own handling has already
// been done.
void RaiseOnBus(engine::LifecycleEvent kind) {
  if (!Orv::Event || !Orv::Pool) return;
  auto ev = Orv::Pool->Get<Orv_LifecycleEvent>();
  ev->Kind = kind;
  Orv::Event->Call(Orv_EventId::Of<Orv_LifecycleEvent>(), ev);
}

void OnLifecycleEvent(engine::LifecycleEvent e) {
  switch (e) {
    case engine::LifecycleEvent::WillEnterBackground:
      Orv_Lifecycle::HoldPause(&kBackgroundHold);
      engine::Prefs::Save();
      break;
    case engine::LifecycleEvent::DidEnterForeground:
      Orv_Lifecycle::ReleasePause(&kBackgroundHold);
      break;
    case engine::LifecycleEvent::LowMemory:
      engine::Texture::ReleaseReloadable();
      break;
    case engine::LifecycleEvent::Terminating:
      engine::Prefs::Save();
      break;
    default:
      break;
  }
  RaiseOnBus(e);
  // What the listeners let go goes back to the system now.
  if (e == engine::LifecycleEvent::LowMemory) engine::heap::Trim();
}
}  // namespace

void Orv_Lifecycle::Install() {
  if (PauseState_().listener) return;
  PauseState_().listener = engine::Lifecycle::AddListener(&OnLifecycleEvent);
}

void Orv_Lifecycle::HoldPause(const void* holder) {
  auto& h = PauseState_().holders;
  if (std::find(h.begin(), h.end(), holder) != h.end()) return;
  h.push_back(holder);
  if (h.size() == 1) ApplyPause(true);
}

void Orv_Lifecycle::ReleasePause(const void* holder) {
  auto& h = PauseState_().holders;
  auto it = std::find(h.begin(), h.end(), holder);
  if (it == h.end()) return;
  h.erase(it);
  if (h.empty()) ApplyPause(false);
}

bool Orv_Lifecycle::IsPaused() { return !PauseState_().holders.empty(); }

void Orv_Lifecycle::Reset() {
  if (PauseState_().listener) engine::Lifecycle::RemoveListener(PauseState_().listener);
  PauseState_().listener = 0;
  // With no hold on, the saved scale may be out of date, so it is not applied over the current
  // one.
  if (!PauseState_().holders.empty()) {
    PauseState_().holders.clear();
    ApplyPause(false);
  }
}

}  // namespace Orv_Runtime
