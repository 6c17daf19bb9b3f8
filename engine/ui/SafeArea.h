#pragma once
// Fitting UI to screens of every shape. The picture's units grow with the screen along one
// axis (AppInfo::screenUnits), so a layout made for the design size must keep what matters
// within two bounds: the safe area (clear of notches and rounded corners) and, on screens
// wider than the design, a centred column of the design's shape. Backgrounds, on the other
// hand, cover the whole screen.
//   SafeAreaFitter  on a screen's root: its rect becomes the safe column
//   ScreenCover     on a background or dim: its rect covers the whole screen, at the
//                   picture's own shape when it has one (cropped, never stretched)
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The safe area in screen units (y up), from AppInfo's safe area in pixels.
Rect SafeAreaInScreen();
// The safe area narrowed to a centred column of the design's shape (width at most the
// screen's height times 768 / 1366).
Rect SafeColumnInScreen();
// The smallest rectangle of the given width/height shape, centred on the screen, that
// covers all of it (aspect <= 0: the screen itself).
Rect ScreenCoverInScreen(float aspect);

// Places a rect transform on a rectangle of screen space (its parent's canvas maps screen
// units to its space); writes only what changed.
void PlaceOnScreenRect(Transform* t, Rect screenRect);

class SafeAreaFitter : public Cloneable<SafeAreaFitter> {
 public:
  void LateUpdate() override;
  void OnEnable() override { LateUpdate(); }
};

class ScreenCover : public Cloneable<ScreenCover> {
 public:
  // Width / height of the picture to keep (the design's 768 / 1366 for full-screen art);
  // 0 stretches to the screen (plain colours, dims).
  float aspect = 0;
  void LateUpdate() override;
  void OnEnable() override { LateUpdate(); }
};

}  // namespace engine
