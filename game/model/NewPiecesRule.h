#pragma once
// The way out of a stuck board: "New pieces" replaces every piece of the tray at once for a
// few seconds of the run's clock. It may be asked for at any time while the run is played
// and the clock has more than its price left; a tray it makes always holds a piece that
// fits (FittingPiece), so one press frees a stuck player.
namespace NewPiecesRule {

constexpr int kCostSeconds = 3;

inline bool Affordable(int secondsLeft) { return secondsLeft > kCostSeconds; }

}  // namespace NewPiecesRule
