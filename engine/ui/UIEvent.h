#pragma once
// A listener list (a button's click, a slider's value change). AddListener returns a
// handle for RemoveListener; listeners added or removed during Invoke take effect next time.
// A listener that throws is reported and the others still run.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Guard.h"

namespace engine {

void ReportListenerError(const char* what);

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  int AddListener(Listener fn) {
    const int handle = ++m_Next;
    m_Listeners.emplace_back(handle, std::move(fn));
    return handle;
  }
  bool RemoveListener(int handle) {
    return std::erase_if(m_Listeners, [&](const auto& l) { return l.first == handle; }) > 0;
  }
  void RemoveAllListeners() { m_Listeners.clear(); }
  int GetListenerCount() const { return static_cast<int>(m_Listeners.size()); }
  void Invoke(Args... args) {
    const auto copy = m_Listeners;
    for (const auto& entry : copy) {
      base::GuardedCall([&] { entry.second(args...); },
                        [](const std::string& why, bool) { ReportListenerError(why.c_str()); });
    }
  }

 private:
  std::vector<std::pair<int, Listener>> m_Listeners;
  int m_Next = 0;
};

}  // namespace engine
