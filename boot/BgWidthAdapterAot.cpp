/*
 * Scales the background uniformly in Awake, from the screen size alone.
 */
#include "boot/BgWidthAdapterAot.h"

#include "engine/core/AppInfo.h"
#include "engine/core/Transform.h"

float BgWidthAdapterAot::ScaleFor(int w, int h, float adapterWidth) {
  if (w <= 0 || h <= 0) return 0;
  // Integer division: 1080 x 2160 gives 2 and is left alone, 1080 x 2159 gives 1 and is scaled.
  if (h / w > 1) return 0;
  return static_cast<float>(w) / (adapterWidth * (static_cast<float>(h) / 1366.f));
}

void BgWidthAdapterAot::Awake() {
  const float s = ScaleFor(engine::AppInfo::screenWidth(), engine::AppInfo::screenHeight(), AdapterWidth);
  if (s > 0) transform()->SetLocalScale({s, s, s});
}

void AotClassIn::Start() {
  // The desktop host has no reachability state to read.
}
