#pragma once
// One call wires the presentation layer into the frame loop:
//   Input phase     pointer events (mouse, touch, injected) -> raycasts -> handlers
//   LateUpdate      canvas scalers, canvas placement, layout groups
//   Tween phase     the tween engine
//   Render phase    the UI/renderer draw list
//   Overlay phase   the in-game debug console while it is active
//   EndOfFrame      audio bookkeeping (finished one-shots)
// Safe to call more than once; hosts call it after Application::Init.
#include <string>

#include "engine/render/Texture.h"

namespace engine {

void InstallPresentation();

// For tests: an initialised headless application (dummy video, software renderer) whose
// output is exactly the design size, with the presentation installed. Reuses the running
// one when already initialised.
bool InitHeadlessPresentation(std::string& error);
// Runs one whole frame (input, updates, tweens, render) with the application's step
// (1/60 s for the headless test host).
void RunPresentationFrame();
// The current picture (output pixels, top row first; GetPixel uses y from the bottom).
TexturePtr CaptureFrame();

}  // namespace engine
