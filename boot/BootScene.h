#pragma once
// The boot scene, the engine's first scene: it exists before the content catalog, so it is
// built from code. Roots: "Boot" (BootMain), "Main" with the boot canvas "Canvas" (the
// loading screen and its confirm dialog), and the in-game debug console object.
#include "engine/core/GameObject.h"

class BootScene {
 public:
  static constexpr const char* kName = "Boot";
  // Builds the scene's roots in the world and makes it the active scene. Returns "Boot".
  static engine::GameObjectPtr Load();
};
