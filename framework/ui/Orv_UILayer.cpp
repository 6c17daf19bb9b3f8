#include "framework/ui/Orv_UILayer.h"

#include "engine/core/AppInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/core/Orv_Entity.h"
#include "framework/core/Orv_FrameConfig.h"
#include "framework/ui/Orv_UIBuildConfig.h"

namespace Orv_Runtime {

float Orv_UILayer::MatchFactorFor(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return 1.f;
  // Match the axis along which the screen is relatively shorter than the design, so the
  // whole design always fits. This is "at least twice as tall as wide: width" except for
  // shapes between 1:2 and the design's 768:1366, which matched height and lost the sides.
  return double(screenWidth) / screenHeight <
                 double(Orv_FrameConfig::DESIGN_WIDTH) / Orv_FrameConfig::DESIGN_HEIGHT
             ? 0.f
             : 1.f;
}

void Orv_UILayer::InitUILayer(Orv_UILayerNames, const std::shared_ptr<engine::Camera>& camera, int index,
                              int max) {
  m_Camera = camera;
  engine::GameObject* obj = gameObject();

  canvas = obj->AddComponent<engine::Canvas>();
  canvas->pixelPerfect = true;
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->SetWorldCamera(camera);
  canvas->sortingLayerName = Orv_FrameConfig::UISortingLayerName;
  m_SortingOrder = Orv_UIBuildConfigHelp::SortOrderOf(index);
  canvas->SetSortingOrder(m_SortingOrder);
  canvas->planeDistance = float(Orv_UIBuildConfigHelp::PlaneDistanceOf(index, max));

  scaler = obj->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {Orv_FrameConfig::DESIGN_WIDTH, Orv_FrameConfig::DESIGN_HEIGHT};
  scaler->screenMatchMode = engine::ScreenMatchMode::MatchWidthOrHeight;
  scaler->matchWidthOrHeight =
      MatchFactorFor(engine::AppInfo::screenWidth(), engine::AppInfo::screenHeight());

  raycaster = obj->AddComponent<engine::GraphicRaycaster>();
  MyEntity = Orv_Entity::Create(obj->transform());
}

void Orv_UILayer::LateUpdate() {
  if (!scaler) return;
  const float match = MatchFactorFor(engine::AppInfo::screenWidth(), engine::AppInfo::screenHeight());
  if (scaler->matchWidthOrHeight != match) scaler->matchWidthOrHeight = match;
  // Scaled and placed now, not only when the frame is laid out: the screens' fitters (made
  // after the layers, so later in this step) then fit the new size in the same frame.
  scaler->Handle();
  if (canvas) canvas->PlaceOnScreen();
}

}  // namespace Orv_Runtime
