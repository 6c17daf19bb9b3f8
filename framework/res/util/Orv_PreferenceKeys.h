#pragma once
// The preference keys are shared by every framework layer, so they live in the core layer;
// this spelling of the include is kept for the code that has always used it.
#include "framework/core/Orv_PreferenceKeys.h"
