#pragma once
// Calls into the phone's platform runtime through the engine's device bridge. Where there
// is no such runtime (the desktop) every call takes its error path: "" or false.
#include <string>

namespace engine {
class DeviceBridge;
}

namespace Orv_Runtime {

class Orv_AndroidUtil {
 public:
  // The platform side reached by the calls below; null until Initialize found a runtime.
  static inline engine::DeviceBridge* mJavaObject = nullptr;
  static inline engine::DeviceBridge* mActivity = nullptr;

  static void Initialize();
  // The device's "android_id" secure setting, or "" (with an error line) when it cannot be read.
  static std::string GetAndroidId();
  static bool IsAppInstall(const std::string& packageName);
  static bool OpenUrlScheme(const std::string& packageName, const std::string& urlScheme);
};

class Orv_Helper {
 public:
  // On the phone: relaunch the application in a fresh task and end this process; when that
  // fails, or elsewhere, quit the application.
  static void RestartOrKillApp();
};

}  // namespace Orv_Runtime
