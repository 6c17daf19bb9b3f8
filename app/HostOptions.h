#pragma once
#include <string>

#include "engine/core/Application.h"

namespace quillet {
// The host's own options (--headless, --fixed-dt, --frames, ...); layers add theirs.
void RegisterHostOptions();
// Reads them into the host configuration; false with a message naming the bad value.
bool ReadHostOptions(engine::AppConfig& config, std::string& error);
// Hands the started host over to the game (the boot layer).
void StartGame();
}  // namespace quillet
