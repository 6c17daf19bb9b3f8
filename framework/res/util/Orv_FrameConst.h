#pragma once
// Orv_FrameConst lives next to Orv_FrameConfig.
#include "framework/res/util/Orv_FrameConfig.h"
