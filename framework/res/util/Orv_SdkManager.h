#pragma once
// Start-up of the platform SDKs, attached to the boot object.
#include "framework/core/Orv_MonoSingleton.h"

namespace Orv_Runtime {

class Orv_SdkConst {};

class Orv_SdkManager : public Orv_MonoSingleton<Orv_SdkManager> {
 public:
  // Asks whether the phone-state permission has been granted; the answer is not used.
  void StartUp();
  void Init() {}

  bool WantsUpdate() const override { return false; }
};

}  // namespace Orv_Runtime
