#pragma once
// The application's life as the operating system sees it, as one signal: going to the
// background and coming back, low memory, and termination. On a phone SDL reports these
// as application events; on the desktop a window that is minimised or loses the focus goes
// to the background, and one that is restored and focused again comes back. Several causes
// at once (a phone sends both the application event and a minimised window) make one
// transition. Listeners run on the main thread, in the frame that pumped the event.
#include <functional>

#include "engine/core/SdlForward.h"

namespace engine {

enum class LifecycleEvent {
  WillEnterBackground,
  DidEnterBackground,
  WillEnterForeground,
  DidEnterForeground,
  LowMemory,
  Terminating,
};
const char* LifecycleEventName(LifecycleEvent e);

class Lifecycle {
 public:
  using Listener = std::function<void(LifecycleEvent)>;
  // Returns an id for RemoveListener. Listeners added during a dispatch hear the next one.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // Reads one SDL event; true when it was one of the lifecycle's (the host calls this for
  // every event it pumps).
  static bool HandleSdlEvent(const SDL_Event& e);
  // Whether the application is in the background now.
  static bool InBackground();
  // Events sent so far, by kind (reports and tests).
  static int Count(LifecycleEvent e);

  // Pushes SDL's own application event of that kind, as the phone would (tests, the
  // desktop's simulation of a phone).
  static void PushSdlEvent(LifecycleEvent e);
  // Tests: forgets the state and the counts (listeners stay).
  static void ResetState();
};

}  // namespace engine
