#include "engine/core/MainLoop.h"

#include "engine/core/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/core/PersistentFiles.h"
#include "engine/core/Prefs.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
std::function<void(int)> g_Finished;

void BrowserFrame() {
  auto& app = Application::Instance();
  if (!app.QuitRequested()) {
    app.RunFrame();  // steps and presents; the browser paces
    return;
  }
  emscripten_cancel_main_loop();
  Prefs::Save();
  PersistentFilesChanged();
  if (g_Finished) g_Finished(0);
}
}  // namespace

void RunMainLoop(std::function<void(int exitCode)> finished) {
  g_Finished = std::move(finished);
  // 0 frames per second: the browser's own animation frames, at the display's rate.
  emscripten_set_main_loop(&BrowserFrame, 0, 0);
}
#else
void RunMainLoop(std::function<void(int exitCode)> finished) { finished(Application::Instance().Run()); }
#endif

}  // namespace engine
