#pragma once
// The allocator keeps memory that was freed: a screen's worth of pictures, sounds and
// layouts let go at once stays counted against the process, and a later burst raises the
// heap's high-water mark again instead of reusing it in place (the free space is
// fragmented). Trimming hands whole free pages back to the system. The application trims
// every few seconds when enough is free, and on low memory.
#include <cstddef>

namespace engine::heap {

// Bytes the allocator holds free (0 where the C library cannot tell).
size_t FreeBytes();
// Gives free whole pages back to the system; false where the C library cannot.
bool Trim();
// Trims when more than `threshold` bytes are free; whether it trimmed.
bool TrimIfOver(size_t threshold);

// How often the application looks, and from how much free memory it trims.
constexpr int kCheckEveryFrames = 300;
constexpr size_t kTrimThresholdBytes = size_t(1) << 20;

}  // namespace engine::heap
