/*
 * Keeps platform, path, display and power settings in static members, and passes vsync and sleep
 * changes on to the host's handler and SDL.
 */
#include "engine/core/AppInfo.h"

#include <SDL.h>

namespace engine {

const char* AppInfo::PlatformName() {
  switch (s_Platform) {
    case RuntimePlatform::LinuxPlayer:
      return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer:
      return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer:
      return "OSXPlayer";
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
  }
  return "Unknown";
}

// Strips trailing slashes but keeps a lone root: "/data//" becomes "/data", "/" stays.
void AppInfo::SetPersistentDataPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  s_DataPath = std::move(path);
}

void AppInfo::SetVSyncCount(int count) {
  s_VSyncCount = count;
  // The handler is optional; the count is stored first, so it can already be read there.
  if (s_VSyncHandler) s_VSyncHandler(count);
}

void AppInfo::SetSleepTimeout(int seconds) {
  s_SleepTimeout = seconds;
  // Before SDL's video is up the value is only stored.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (seconds == -1)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
}

void AppInfo::SetScreen(int width, int height, int refreshRate, float dpi) {
  s_ScreenWidth = width;
  s_ScreenHeight = height;
  // Zero or less means unknown here and keeps the previous value, as for dpi below.
  if (refreshRate > 0) s_RefreshRate = refreshRate;
  if (dpi > 0) s_Dpi = dpi;
}

}  // namespace engine
