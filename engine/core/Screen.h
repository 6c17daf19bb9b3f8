#pragma once
// Size of screen space (the design picture), for input and the UI alike.
#include "engine/core/Math.h"

namespace engine {

Vec2 ScreenSize();

}  // namespace engine
