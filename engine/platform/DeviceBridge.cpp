/*
 * Keeps one process-wide bridge, at first a desktop one that throws from every platform call
 * except Available.
 */
#include "engine/platform/DeviceBridge.h"

namespace engine {
namespace {
class DesktopBridge final : public DeviceBridge {
 public:
  bool Available() const override { return false; }
  std::string GetSecureSetting(const std::string& name) override { Fail(); }
  bool HasLaunchIntent(const std::string&) override { Fail(); }
  void OpenUri(const std::string&, const std::string&) override { Fail(); }
  bool HasPermission(const std::string&) override { Fail(); }
  void RestartApplication() override { Fail(); }

 private:
  // Being noreturn lets the overrides with a result call this without a return statement.
  [[noreturn]] static void Fail() {
    throw DeviceBridgeUnavailable("device bridge not available on this platform");
  }
};

// Built on first use, so Current never finds the slot empty.
std::unique_ptr<DeviceBridge>& Slot() {
  static std::unique_ptr<DeviceBridge> bridge = std::make_unique<DesktopBridge>();
  return bridge;
}
}  // namespace

DeviceBridge& DeviceBridge::Current() { return *Slot(); }

// Null restores the desktop bridge. The previous bridge is destroyed here, which invalidates
// references obtained from Current.
void DeviceBridge::Install(std::unique_ptr<DeviceBridge> bridge) {
  Slot() = bridge ? std::move(bridge) : std::make_unique<DesktopBridge>();
}

}  // namespace engine
