#pragma once
// The in-game debug console: a small overlay showing the last warning and error lines.
// It lives on a boot-scene object named kObjectName, which the game's entry deactivates.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class DebugConsole : public Cloneable<DebugConsole> {
 public:
  static constexpr const char* kObjectName = "IngameDebugConsole";
  static constexpr int kMaxLines = 8;
  // Lines to show now (newest last); the renderer draws them while the object is active.
  std::vector<std::string> VisibleLines() const;
  bool WantsUpdate() const override { return false; }
  // The active console, if any (the overlay drawer asks each frame).
  static DebugConsole* Active();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
