#include "framework/core/Orv_Lifecycle.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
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
struct State {
  int listener = 0;
  std::vector<const void*> holders;
  float timeScale = 1;  // the scale in force before the pause
};
State& S() {
  static State s;
  return s;
}
// The framework's own hold, for as long as the application is in the background.
const char kBackground = 0;

void Apply(bool paused) {
  engine::Tweens::SetPaused(paused);
  engine::AudioDevice::SetPaused(paused);
  if (paused) {
    S().timeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
  } else {
    engine::Time::SetTimeScale(S().timeScale);
  }
}

void Raise(engine::LifecycleEvent kind) {
  if (!Orv::Event || !Orv::Pool) return;
  auto ev = Orv::Pool->Get<Orv_LifecycleEvent>();
  ev->Kind = kind;
  Orv::Event->Call(Orv_EventId::Of<Orv_LifecycleEvent>(), ev);
}

void OnLifecycle(engine::LifecycleEvent e) {
  switch (e) {
    case engine::LifecycleEvent::WillEnterBackground:
      Orv_Lifecycle::HoldPause(&kBackground);
      engine::Prefs::Save();
      break;
    case engine::LifecycleEvent::DidEnterForeground:
      Orv_Lifecycle::ReleasePause(&kBackground);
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
  Raise(e);
}
}  // namespace

void Orv_Lifecycle::Install() {
  if (S().listener) return;
  S().listener = engine::Lifecycle::AddListener(&OnLifecycle);
}

void Orv_Lifecycle::HoldPause(const void* holder) {
  auto& h = S().holders;
  if (std::find(h.begin(), h.end(), holder) != h.end()) return;
  h.push_back(holder);
  if (h.size() == 1) Apply(true);
}

void Orv_Lifecycle::ReleasePause(const void* holder) {
  auto& h = S().holders;
  auto it = std::find(h.begin(), h.end(), holder);
  if (it == h.end()) return;
  h.erase(it);
  if (h.empty()) Apply(false);
}

bool Orv_Lifecycle::IsPaused() { return !S().holders.empty(); }

void Orv_Lifecycle::Reset() {
  if (S().listener) engine::Lifecycle::RemoveListener(S().listener);
  S().listener = 0;
  if (!S().holders.empty()) {
    S().holders.clear();
    Apply(false);
  }
}

}  // namespace Orv_Runtime
