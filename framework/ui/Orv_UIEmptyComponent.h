#pragma once
// Plain containers: a bound sub-node to activate, place or hold children; and a graphic
// that draws nothing but still catches pointer hits over its rectangle.
#include "engine/ui/Graphic.h"
#include "framework/ui/Orv_UIViewComponent.h"

namespace Orv_Runtime {

class Orv_UIEmptyComponent : public Orv_UIViewContainer {};

class Orv_UIEmptyImage : public engine::Cloneable<Orv_UIEmptyImage, engine::Graphic> {
 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};

}  // namespace Orv_Runtime
