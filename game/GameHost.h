#pragma once
// What the application does to start the game, shared with the end-to-end tests: the
// presentation in the frame loop, the code modules for the boot layer's hand-over, the
// framework's module classes, the template types, the desktop store's sign-in dialog,
// then the boot scene.
class GameHost {
 public:
  // Safe to call more than once.
  static void Install();
  // Builds the boot scene; the boot order runs from the next frame on.
  static void Boot();
};
