#include "framework/res/util/Orv_SdkManager.h"

#include <exception>

#include "engine/platform/DeviceBridge.h"

namespace Orv_Runtime {

void Orv_SdkManager::StartUp() {
  try {
    (void)engine::DeviceBridge::Current().HasPermission("android.permission.READ_PHONE_STATE");
  } catch (const std::exception&) {
    // No platform runtime here: nothing to ask.
  }
}

}  // namespace Orv_Runtime
