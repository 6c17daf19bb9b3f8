#pragma once
// Holding a screen back until it can be drawn whole. While a DrawHold is enabled on an
// object, the object and everything under it are left out of the frame: neither drawn nor
// hit by pointers (its components still update and lay out). A graphic whose picture is
// still on its way says so (Graphic::awaitingPicture), so that whoever shows a screen can
// hold it until PicturesPending turns false.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class DrawHold : public Cloneable<DrawHold> {
 public:
  bool WantsUpdate() const override { return false; }
  // Whether `obj` carries an enabled hold. The frame asks it of every object it walks, so
  // it costs a test of an empty list while nothing is held (nearly every frame).
  static bool Holds(const GameObject* obj) {
    if (s_Held.empty()) return false;
    for (const GameObject* h : s_Held)
      if (h == obj) return true;
    return false;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static inline std::vector<const GameObject*> s_Held;
};

// Whether an active graphic under `root` (itself included) still waits for its picture.
bool PicturesPending(Transform* root);

}  // namespace engine
