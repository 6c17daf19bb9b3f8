#pragma once
// The one test host. Every rig steps its frames through the engine's own frame
// (Application::StepFrame: SDL events, input, main-thread completions, frame tasks,
// component updates, late update, tweens, deferred destroys, render), so a test sees the
// phases, in the order, that the game sees. Only the clock is the test's: each frame
// advances it by exactly the given delta, and nothing waits for real time.
#include "engine/core/Application.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace testhost {

// Forgets everything a previous test left: frame tasks, tweens, objects, the clock.
inline void Reset() {
  engine::Tasks::Clear();
  engine::Tweens::KillAll(false);
  engine::World::Instance().Clear();
  engine::Time::Reset();
}

// One frame of `dt` seconds (scaled by the current time scale, as in the game).
inline void Frame(float dt) {
  engine::Tweens::Install();  // the tween phase runs as in the game (installed once)
  engine::Application::Instance().StepFrame(dt);
}

}  // namespace testhost
