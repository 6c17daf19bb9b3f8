#pragma once
// Who drives the frames. On the desktop the host loops itself (Application::Run) and
// `finished` gets the exit code when the loop ends. In a browser the page drives them: one
// frame per animation frame, no frame may wait, and this returns at once so that main()
// can return to the page; `finished` runs if the game ever quits.
#include <functional>

namespace engine {
void RunMainLoop(std::function<void(int exitCode)> finished);
}  // namespace engine
