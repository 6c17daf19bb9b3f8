#pragma once
// The base of every module: a start-up routine the root steps to its end, and a per-frame
// tick with the frame's scaled and unscaled delta seconds.
#include "engine/core/Task.h"

namespace Orv_Runtime {

class IOrv_Module {
 public:
  virtual ~IOrv_Module() = default;
  virtual engine::Task Initialize() = 0;
  virtual void Running(float elapseSeconds, float realElapseSeconds) = 0;
};

}  // namespace Orv_Runtime
