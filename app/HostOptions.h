#pragma once
#include <string>

#include "engine/core/Application.h"

namespace quillet {
// The host's own options (--headless, --fixed-dt, --frames, ...); layers add theirs.
void RegisterHostOptions();
// Reads them into the host configuration; false with a message naming the bad value.
bool ReadHostOptions(engine::AppConfig& config, std::string& error);
// Hands the started host over to the game: the boot scene, the bot and the report. False
// with a message naming a bad game option.
bool StartGame(std::string& error);
// After the last frame: writes the report. Returns the exit code to use.
int FinishGame(int exitCode);
}  // namespace quillet
