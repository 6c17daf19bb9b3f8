#pragma once
// One UI layer: a canvas with its own sort order, scaler and raycaster, on its own object
// under the UI root.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/core/Orv_UILayerNames.h"

namespace Orv_Runtime {

class Orv_Entity;

// Object layers the UI camera draws (numbered as the engine's layer bits).
inline constexpr int Orv_DefaultObjectLayer = 0;
inline constexpr int Orv_UIObjectLayer = 5;

class Orv_UILayer : public engine::Component {
 public:
  std::shared_ptr<Orv_Entity> MyEntity;
  std::shared_ptr<engine::Canvas> canvas;
  std::shared_ptr<engine::CanvasScaler> scaler;
  std::shared_ptr<engine::GraphicRaycaster> raycaster;

  engine::Camera* GetCamera() const { return m_Camera.Get().get(); }
  engine::Canvas* GetCanvas() const { return canvas.get(); }
  int GetSortingOrder() const { return m_SortingOrder; }
  // index counts from 1 in build order; max is the number of layers of the build.
  void InitUILayer(Orv_UILayerNames layer, const std::shared_ptr<engine::Camera>& camera, int index, int max);

  // Match factor of the scaler for a screen: width (0) when the screen is relatively
  // narrower than the design, else height (1), so the whole design always fits.
  static float MatchFactorFor(int screenWidth, int screenHeight);

  // The screen may change its size at any moment (rotation, split screen, a folding phone,
  // a window resized): the scaler follows it before the frame is laid out.
  void LateUpdate() override;

 private:
  engine::WeakRef<engine::Camera> m_Camera;
  int m_SortingOrder = 0;
};

}  // namespace Orv_Runtime
