/*
 * Keeps the open dialogs in one static list whose last entry is the topmost, and hands the back
 * key to that entry.
 */
#include "game/screen/UT_DialogStack.h"

#include <algorithm>

std::vector<UT_DialogStack::Entry>& UT_DialogStack::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

void UT_DialogStack::Push(const Orv_Runtime::Orv_UIPanel* panel, BackAction onBack) {
  // Keeps one entry per panel: pushing A, B and A again leaves B, A.
  Remove(panel);
  Entries().push_back({panel, std::move(onBack)});
}

void UT_DialogStack::Remove(const Orv_Runtime::Orv_UIPanel* panel) {
  std::erase_if(Entries(), [&](const Entry& e) { return e.panel == panel; });
}

bool UT_DialogStack::Empty() { return Entries().empty(); }

const Orv_Runtime::Orv_UIPanel* UT_DialogStack::Top() {
  return Entries().empty() ? nullptr : Entries().back().panel;
}

bool UT_DialogStack::BackTopmost() {
  if (Entries().empty()) return false;
  // A copy: the action usually closes the dialog, which removes its entry.
  BackAction action = Entries().back().onBack;
  // An entry with an empty action still uses up the press.
  if (action) action();
  return true;
}
