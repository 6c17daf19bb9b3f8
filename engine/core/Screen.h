#pragma once
// Size of screen space, for input and the UI alike: the picture in design units
// (AppInfo::screenUnits()).
#include "engine/core/Math.h"

namespace engine {

Vec2 ScreenSize();

}  // namespace engine
