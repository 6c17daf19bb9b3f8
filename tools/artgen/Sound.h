#pragma once

#include <string>

#include "tools/artgen/Synth.h"

namespace artgen {

// Sound effects and the music loop, synthesized from fixed parameters.
Track ClickSound();
Track TickSound();
Track StartDragSound();
Track EndDragSound();
Track WinSound();
Track TimeUpSound();
Track MusicLoop();

// Encodes mono 44.1 kHz audio to a constant-bit-rate MP3 with a
// gapless-playback header and writes it to `path` (temporary file and rename).
void SaveMp3(const Track& track, const std::string& path, int kbps, uint64_t ditherSeed);

}  // namespace artgen
