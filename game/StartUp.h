#pragma once
// The game's entry, called by name ("StartUp"."Boot") by the boot layer once the content
// catalog is ready.
#include "engine/core/Task.h"

class StartUp {
 public:
  // Hides the boot scene's debug console and starts the framework root with
  // StartUpLogin as its logic action.
  static void Boot();
  // Runs once the framework's modules are up: 60 frames per second, then the login task
  // on the boot object.
  static void StartUpLogin();
  // Tables, the SDK manager, the language utility, then the start screen.
  static engine::Task BeginStartUpLogin();
};
