#pragma once
// The engine's debug log for the store flow: informational lines, never shown to the player.
#include <string>

#include "engine/core/Console.h"

inline void StoreLog(const std::string& line) { engine::Console::Info(line); }
