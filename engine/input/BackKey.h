#pragma once
#include <functional>

namespace engine {
// The platform's "go back" key: Android's back button, Escape on the desktop. A listener is
// called once per press (key repeats are ignored), on the main thread, during event dispatch.
void AddBackKeyListener(std::function<void()> listener);
}  // namespace engine
