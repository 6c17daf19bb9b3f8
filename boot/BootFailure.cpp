/*
 * Logs every start failure but keeps and shows only the first, on the panel in BootMain's slot or
 * else on one found in the scene.
 */
#include "boot/BootFailure.h"

#include <cstdio>

#include "boot/BootLoadingPanel.h"
#include "boot/BootMain.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"

// exitCode must not be 0: Failed() recognises a recorded failure by a nonzero code.
void BootFailure::Report(const std::string& message, int exitCode) {
  engine::Console::Error("boot: " + message);
  if (Failed()) return;
  s_Code = exitCode;
  s_Message = message;
  std::fprintf(stderr, "quillet: the game cannot start: %s\n", message.c_str());
  std::fflush(stderr);
  BootLoadingPanel* panel = BootMain::Instance && BootMain::Instance->loadingPanle
                                ? BootMain::Instance->loadingPanle.get()
                                : nullptr;
  if (!panel) {
    auto found = engine::GameObject::FindObjectOfType<BootLoadingPanel>();
    panel = found ? found.get() : nullptr;
  }
  if (panel) panel->ShowFailure("游戏无法启动 The game cannot start:\n" + message);
}
