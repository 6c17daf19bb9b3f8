#pragma once
// Lets the graphics of its canvas (those whose nearest canvas is this one) receive pointer
// hits. Hits come back top-most first: the order the frame drew them in, reversed. Graphics
// take part from the frame they were first drawn in (UISystem::Refresh() makes them take
// part at once); their current positions are always used.
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/EventData.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public Cloneable<GraphicRaycaster> {
 public:
  bool ignoreReversedGraphics = true;
  Canvas* canvas() const;
  Camera* eventCamera() const;
  // Hits of this raycaster's canvas only.
  void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out);
  bool WantsUpdate() const override { return false; }

  // Every hit of every enabled raycaster, top-most first.
  static void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out);
  static bool CanvasHasRaycaster(const Canvas* canvas);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
