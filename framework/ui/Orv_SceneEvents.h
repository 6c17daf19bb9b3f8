#pragma once
// What the scene module reports while a switch runs; the loading screen shows them.
#include <string>

#include "framework/core/Orv_BaseEvent.h"

namespace Orv_Runtime {

enum class Orv_LoadingStatus : int32_t { Empty = 0, LoadingScene = 1, LoadingResource = 2 };

class Orv_FrameLoadingTipEvent : public Orv_BaseEvent {
 public:
  std::string TipString;
};

class Orv_FrameLoadingProgressEvent : public Orv_BaseEvent {
 public:
  float Progress = 0.f;
};

}  // namespace Orv_Runtime
