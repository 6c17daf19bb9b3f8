#pragma once
namespace engine {
// Draws the active in-game debug console's lines in a small box at the top of the picture.
void DrawDebugOverlay();
}  // namespace engine
