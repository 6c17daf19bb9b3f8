#pragma once
// Holding a screen back until it can be drawn whole. While a DrawHold is enabled on an
// object, the object and everything under it are left out of the frame: neither drawn nor
// hit by pointers (its components still update and lay out). A graphic whose picture is
// still on its way says so (Graphic::awaitingPicture), so that whoever shows a screen can
// hold it until PicturesPending turns false.
#include "engine/core/Component.h"

namespace engine {

class DrawHold : public Cloneable<DrawHold> {
 public:
  bool WantsUpdate() const override { return false; }
};

// Whether an active graphic under `root` (itself included) still waits for its picture.
bool PicturesPending(Transform* root);

}  // namespace engine
