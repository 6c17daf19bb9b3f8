#pragma once
// The dialogs and cards open on top of the screens, newest last, each with what the back
// key does to it (normally: answer "no" or close). A dialog joins when it is shown and
// leaves when it is hidden, so the back key always reaches the topmost one.
#include <functional>
#include <vector>

namespace Orv_Runtime {
class Orv_UIPanel;
}

class UT_DialogStack {
 public:
  using BackAction = std::function<void()>;
  // Puts the panel on top (moving it there when it is already open).
  static void Push(const Orv_Runtime::Orv_UIPanel* panel, BackAction onBack);
  static void Remove(const Orv_Runtime::Orv_UIPanel* panel);
  static bool Empty();
  // Runs the topmost dialog's back action; false when no dialog is open.
  static bool BackTopmost();
  static const Orv_Runtime::Orv_UIPanel* Top();

 private:
  struct Entry {
    const Orv_Runtime::Orv_UIPanel* panel;
    BackAction onBack;
  };
  static std::vector<Entry>& Entries();
};
