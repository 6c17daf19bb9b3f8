// The lifecycle signal: SDL's application events and the desktop window's minimise and
// focus, merged into one background/foreground transition.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Lifecycle.h"

using namespace engine;

namespace {
// The event is zeroed and only its type is set, which is enough for events that carry no further
// data.
SDL_Event App(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Lifecycle state is static and shared by the whole process, so it is reset on both sides of a
// test.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Lifecycle::ResetState();
    m_Id = Lifecycle::AddListener([this](LifecycleEvent e) { m_Heard.push_back(LifecycleEventName(e)); });
  }
  void TearDown() override {
    // The listener captures this fixture and must be gone before the fixture is.
    Lifecycle::RemoveListener(m_Id);
    Lifecycle::ResetState();
  }
  // What the listener heard, as one line, since the last call.
  std::string Heard() {
    std::string s;
    for (auto& h : m_Heard) s += (s.empty() ? "" : ", ") + h;
    // Emptying the list here lets an empty result mean that the latest event caused no
    // notification.
    m_Heard.clear();
    return s;
  }
  int m_Id = 0;
  std::vector<std::string> m_Heard;
};
}  // namespace

TEST_F(LifecycleTest, EveryCauseMakesOneTransitionAndTheLastOneToGoBringsItBack) {
  const std::string away = "will enter background, did enter background";
  const std::string back = "will enter foreground, did enter foreground";
  const struct {
    const char* what;
    SDL_Event event;
    std::string heard;
    bool background;
  } steps[] = {
      {"a phone going away", App(SDL_APP_WILLENTERBACKGROUND), away, true},
      {"its second event", App(SDL_APP_DIDENTERBACKGROUND), "", true},
      {"and its minimised window", Window(SDL_WINDOWEVENT_MINIMIZED), "", true},
      {"coming back (window too)", App(SDL_APP_WILLENTERFOREGROUND), back, false},
      {"its second event", App(SDL_APP_DIDENTERFOREGROUND), "", false},
      {"a desktop window losing the focus", Window(SDL_WINDOWEVENT_FOCUS_LOST), away, true},
      {"then minimised", Window(SDL_WINDOWEVENT_MINIMIZED), "", true},
      {"restored, still unfocused", Window(SDL_WINDOWEVENT_RESTORED), "", true},
      {"focused again", Window(SDL_WINDOWEVENT_FOCUS_GAINED), back, false},
      {"low memory", App(SDL_APP_LOWMEMORY), "low memory", false},
      {"other window events", Window(SDL_WINDOWEVENT_MOVED), "", false},
      {"termination", App(SDL_APP_TERMINATING), "terminating", false},
  };
  // The rows run against one continuing state, so their order matters. Losing the focus starts the
  // background transition and minimising adds a second cause silently. Restoring removes only that
  // second cause, so the window stays in the background until the focus returns.
  for (const auto& s : steps) {
    Lifecycle::HandleSdlEvent(s.event);
    EXPECT_EQ(Heard(), s.heard) << s.what;
    EXPECT_EQ(Lifecycle::InBackground(), s.background) << s.what;
  }
  // The table makes two round trips, one from the application events and one from the window
  // events; the repeated events in between must not add to the counts.
  EXPECT_EQ(Lifecycle::Count(LifecycleEvent::WillEnterBackground), 2);
  EXPECT_EQ(Lifecycle::Count(LifecycleEvent::DidEnterForeground), 2);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // A key press is no lifecycle event, and the return value tells the caller so.
  EXPECT_FALSE(Lifecycle::HandleSdlEvent(key));
}

TEST_F(LifecycleTest, AListenerThatThrowsDoesNotStopTheOthers) {
  // Whatever is thrown: a std::exception, or anything else (which used to end the process).
  const int bad = Lifecycle::AddListener([](LifecycleEvent) { throw std::runtime_error("boom"); });
  const int odd = Lifecycle::AddListener([](LifecycleEvent) { throw 42; });
  int after = 0;
  // Registered after both throwing listeners, so its count shows that the walk got past each of
  // them.
  const int good = Lifecycle::AddListener([&](LifecycleEvent) { ++after; });
  Lifecycle::HandleSdlEvent(App(SDL_APP_LOWMEMORY));
  EXPECT_EQ(after, 1);
  EXPECT_EQ(Heard(), "low memory");
  Lifecycle::RemoveListener(bad);
  Lifecycle::RemoveListener(odd);
  Lifecycle::RemoveListener(good);
}
