#pragma once
// Scales a full-screen background up on screens less than twice as tall as wide, so that
// it still covers the width there.
#include "engine/core/Component.h"

class BgWidthAdapterAot : public engine::Cloneable<BgWidthAdapterAot> {
 public:
  float AdapterWidth = 768;
  // The scale for a screen of w x h pixels; 0 when the background is left as it is.
  static float ScaleFor(int w, int h, float adapterWidth);
  bool WantsUpdate() const override { return false; }

 protected:
  void Awake() override;
};

// Reads the network reachability at start and discards it; nothing else.
class AotClassIn : public engine::Cloneable<AotClassIn> {
 public:
  void Initialize() {}
  bool WantsUpdate() const override { return false; }

 protected:
  void Start() override;
};

class FrameHelperAot {};
