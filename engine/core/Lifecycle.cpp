/*
 * Turns SDL application and window events into lifecycle events for registered listeners.
 * HandleSdlEvent updates three separate causes of being in the background, and UpdateBackground
 * combines them and sends a pair of events only when the result changes. Low memory and
 * termination skip that step and are sent each time. All of it shares one state object without a
 * lock, so calls belong on one thread.
 */
#include "engine/core/Lifecycle.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "base/Guard.h"
#include "engine/core/Console.h"

namespace engine {

namespace {
struct LifecycleState {
  std::vector<std::pair<int, Lifecycle::Listener>> listeners;
  int nextId = 1;
  // Causes of being in the background; any one of them is enough.
  bool app = false;        // the system's application events
  bool minimised = false;  // desktop window
  bool unfocused = false;  // desktop window
  bool background = false;
  // One counter per LifecycleEvent, indexed by its value; a new event needs a larger array.
  std::array<int, 6> counts{};
};
LifecycleState& Lifecycle_() {
  // Built on first use, so a listener can be added even during static initialisation.
  static LifecycleState s;
  return s;
}

void SendLifecycle(LifecycleEvent e) {
  // Counted before the listeners run, so Count called from one of them includes the current event.
  ++Lifecycle_().counts[static_cast<size_t>(e)];
  Console::Info(std::string("lifecycle: ") + LifecycleEventName(e));
  // Copy: a listener may add or remove listeners.
  auto listeners = Lifecycle_().listeners;
  // Because of the copy, a listener removed by an earlier one during this dispatch is still called
  // once more. What it captured must live until the dispatch ends.
  for (auto& entry : listeners) {
    base::GuardedCall(
        [&] { entry.second(e); },
        [](const std::string& why, bool) { Console::Error("lifecycle listener threw: " + why); });
  }
}

// Sends the transition when the causes together changed the state.
void UpdateBackground() {
  LifecycleState& s = Lifecycle_();
  const bool now = s.app || s.minimised || s.unfocused;
  if (now == s.background) return;
  // Stored before sending: listeners already see the new value from InBackground, even during the
  // "will" event, and a nested call does not send the same transition again.
  s.background = now;
  if (now) {
    SendLifecycle(LifecycleEvent::WillEnterBackground);
    SendLifecycle(LifecycleEvent::DidEnterBackground);
  } else {
    SendLifecycle(LifecycleEvent::WillEnterForeground);
    SendLifecycle(LifecycleEvent::DidEnterForeground);
  }
}
}  // namespace

const char* LifecycleEventName(LifecycleEvent e) {
  switch (e) {
    case LifecycleEvent::WillEnterBackground:
      return "will enter background";
    case LifecycleEvent::DidEnterBackground:
      return "did enter background";
    case LifecycleEvent::WillEnterForeground:
      return "will enter foreground";
    case LifecycleEvent::DidEnterForeground:
      return "did enter foreground";
    case LifecycleEvent::LowMemory:
      return "low memory";
    case LifecycleEvent::Terminating:
      return "terminating";
  }
  return "unknown";
}

int Lifecycle::AddListener(Listener listener) {
  const int id = Lifecycle_().nextId++;
  Lifecycle_().listeners.emplace_back(id, std::move(listener));
  return id;
}

void Lifecycle::RemoveListener(int id) {
  std::erase_if(Lifecycle_().listeners, [id](auto& l) { return l.first == id; });
}

bool Lifecycle::HandleSdlEvent(const SDL_Event& e) {
  LifecycleState& s = Lifecycle_();
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      // SDL sends a "will" and a "did" event. The first one already produces both of ours; the
      // second finds the state unchanged and sends nothing.
      s.app = true;
      UpdateBackground();
      return true;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      // A phone that comes back also restores and focuses its window.
      s.app = s.minimised = s.unfocused = false;
      UpdateBackground();
      return true;
    case SDL_APP_LOWMEMORY:
      SendLifecycle(LifecycleEvent::LowMemory);
      return true;
    case SDL_APP_TERMINATING:
      SendLifecycle(LifecycleEvent::Terminating);
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          s.minimised = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          s.minimised = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          s.unfocused = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          s.unfocused = false;
          break;
        default:
          return false;
      }
      // For example, minimising a window may also take its focus: the first event sends the
      // background pair, the second nothing. Restoring then clears only minimised, and the
      // foreground pair waits until the focus returns.
      UpdateBackground();
      return true;
    default:
      return false;
  }
}

bool Lifecycle::InBackground() { return Lifecycle_().background; }

int Lifecycle::Count(LifecycleEvent e) { return Lifecycle_().counts[static_cast<size_t>(e)]; }

void Lifecycle::PushSdlEvent(LifecycleEvent e) {
  SDL_Event ev{};
  switch (e) {
    case LifecycleEvent::WillEnterBackground:
      ev.type = SDL_APP_WILLENTERBACKGROUND;
      break;
    case LifecycleEvent::DidEnterBackground:
      ev.type = SDL_APP_DIDENTERBACKGROUND;
      break;
    case LifecycleEvent::WillEnterForeground:
      ev.type = SDL_APP_WILLENTERFOREGROUND;
      break;
    case LifecycleEvent::DidEnterForeground:
      ev.type = SDL_APP_DIDENTERFOREGROUND;
      break;
    case LifecycleEvent::LowMemory:
      ev.type = SDL_APP_LOWMEMORY;
      break;
    case LifecycleEvent::Terminating:
      ev.type = SDL_APP_TERMINATING;
      break;
  }
  // The event only enters SDL's queue; state and listeners change when it is pumped and passed to
  // HandleSdlEvent.
  SDL_PushEvent(&ev);
}

void Lifecycle::ResetState() {
  auto listeners = std::move(Lifecycle_().listeners);
  const int next = Lifecycle_().nextId;
  Lifecycle_() = LifecycleState{};
  Lifecycle_().listeners = std::move(listeners);
  // The listeners that stay keep their ids, so numbering must go on from here; starting at 1 again
  // could give two listeners the same id, and RemoveListener would drop both.
  Lifecycle_().nextId = next;
}

}  // namespace engine
