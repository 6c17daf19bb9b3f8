#pragma once
// Application and screen information the host fills in, and the settings the game may
// change (target frame rate, vsync count, sleep time-out).
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class AppInfo {
 public:
  static RuntimePlatform platform() { return s_Platform; }
  static const char* PlatformName();
  static const std::string& identifier() { return s_Identifier; }
  static const std::string& version() { return s_Version; }
  // Where preferences and caches live; set once at start (--data-dir or SDL's per-user path).
  static const std::string& persistentDataPath() { return s_DataPath; }
  static void SetPersistentDataPath(std::string path);
  // Folder of the packed content (--content-dir or the default next to the executable).
  static const std::string& contentPath() { return s_ContentPath; }
  static void SetContentPath(std::string path) { s_ContentPath = std::move(path); }
  static bool headless() { return s_Headless; }
  static void SetHeadless(bool on) { s_Headless = on; }

  // -1 = platform default (unlimited on desktop).
  static int targetFrameRate() { return s_TargetFrameRate; }
  static void SetTargetFrameRate(int fps) { s_TargetFrameRate = fps; }
  static int vSyncCount() { return s_VSyncCount; }
  static void SetVSyncCount(int count);
  // Seconds before the screen dims; -1 = never (SDL's screen saver is kept off).
  static int sleepTimeout() { return s_SleepTimeout; }
  static void SetSleepTimeout(int seconds);

  // Current display mode. The screen's size is in pixels.
  static int refreshRate() { return s_RefreshRate; }
  static int screenWidth() { return s_ScreenWidth; }
  static int screenHeight() { return s_ScreenHeight; }
  static float dpi() { return s_Dpi; }
  // The part of the screen free of notches and rounded corners, in pixels, y up.
  static Rect safeArea() {
    return s_SafeArea.width > 0 ? s_SafeArea : Rect(0, 0, (float)s_ScreenWidth, (float)s_ScreenHeight);
  }
  // The screen in the units the picture is drawn in: the design size (768 x 1366) grown
  // along one axis to the screen's shape, so the picture fills any screen without bars.
  static Vec2 screenUnits() { return s_ScreenUnits; }

  // Host side.
  static void SetScreen(int width, int height, int refreshRate, float dpi);
  static void SetSafeArea(Rect r) { s_SafeArea = r; }
  static void SetScreenUnits(Vec2 units) { s_ScreenUnits = units; }
  static void SetVSyncHandler(void (*handler)(int)) { s_VSyncHandler = handler; }

 private:
  static inline RuntimePlatform s_Platform = RuntimePlatform::LinuxPlayer;
  static inline std::string s_Identifier = "com.quillet.game";
  static inline std::string s_Version = "0.1.0";
  static inline std::string s_DataPath;
  static inline std::string s_ContentPath;
  static inline bool s_Headless = false;
  static inline int s_TargetFrameRate = -1;
  static inline int s_VSyncCount = 1;
  static inline int s_SleepTimeout = -2;  // SystemSetting
  static inline int s_RefreshRate = 60;
  static inline int s_ScreenWidth = 450;
  static inline int s_ScreenHeight = 800;
  static inline float s_Dpi = 96;
  static inline Rect s_SafeArea;
  static inline Vec2 s_ScreenUnits{768, 1366};
  static inline void (*s_VSyncHandler)(int) = nullptr;
};

}  // namespace engine
