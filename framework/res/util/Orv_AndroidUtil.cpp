#include "framework/res/util/Orv_AndroidUtil.h"

#include <exception>

#include "engine/core/AppInfo.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/platform/DeviceBridge.h"

namespace Orv_Runtime {
namespace {

engine::DeviceBridge& Bridge() {
  if (Orv_AndroidUtil::mActivity) return *Orv_AndroidUtil::mActivity;
  return engine::DeviceBridge::Current();
}

}  // namespace

void Orv_AndroidUtil::Initialize() {
  engine::DeviceBridge& bridge = engine::DeviceBridge::Current();
  mActivity = bridge.Available() ? &bridge : nullptr;
  mJavaObject = mActivity;
}

std::string Orv_AndroidUtil::GetAndroidId() {
  try {
    return Bridge().GetSecureSetting("android_id");
  } catch (const std::exception& e) {
    engine::Console::Error(std::string("Exception getting Android ID: ") + e.what());
    return "";
  }
}

bool Orv_AndroidUtil::IsAppInstall(const std::string& packageName) {
  try {
    return Bridge().HasLaunchIntent(packageName);
  } catch (const std::exception&) {
    return false;
  }
}

bool Orv_AndroidUtil::OpenUrlScheme(const std::string& packageName, const std::string& urlScheme) {
  try {
    if (!packageName.empty() && !Bridge().HasLaunchIntent(packageName)) return false;
    Bridge().OpenUri(packageName, urlScheme);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void Orv_Helper::RestartOrKillApp() {
  if (engine::AppInfo::platform() == engine::RuntimePlatform::Android) {
    try {
      engine::DeviceBridge::Current().RestartApplication();
      return;
    } catch (const std::exception&) {
      // Fall through to quitting, as on other platforms.
    }
  }
  engine::Application::Instance().Quit();
}

}  // namespace Orv_Runtime
