#pragma once
// The bridge to the phone's platform runtime (on Android, the Java side). On the desktop
// there is no such runtime: every call fails the way a failing platform call would, and
// callers take their error paths.
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class DeviceBridgeUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DeviceBridge {
 public:
  virtual ~DeviceBridge() = default;
  virtual bool Available() const = 0;
  // The device's secure setting (e.g. "android_id"). Throws on failure.
  virtual std::string GetSecureSetting(const std::string& name) = 0;
  // Whether the package manager has a launch intent for the package. Throws on failure.
  virtual bool HasLaunchIntent(const std::string& packageName) = 0;
  // Opens a view intent for the URI, restricted to the package when one is given.
  virtual void OpenUri(const std::string& packageName, const std::string& uri) = 0;
  virtual bool HasPermission(const std::string& permission) = 0;
  // Relaunches the application's own package in a fresh task and kills this process.
  virtual void RestartApplication() = 0;

  // The bridge of this build (desktop: the unavailable one). Tests may install another.
  static DeviceBridge& Current();
  static void Install(std::unique_ptr<DeviceBridge> bridge);
};

}  // namespace engine
