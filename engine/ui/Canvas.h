#pragma once
// A UI canvas: the root of a tree of graphics drawn together. A root canvas (no canvas
// above it) places its own rect transform to cover the screen: at the camera's plane
// distance in screen-space-camera mode, in screen units for overlay. A nested canvas draws
// inline with its parent unless it overrides sorting, in which case it is sorted on its own
// sort order among all canvases.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Camera.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Cloneable<Canvas> {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  float planeDistance = 100;
  bool pixelPerfect = false;
  std::string sortingLayerName = "Default";

  Camera* worldCamera() const { return m_Camera.Get().get(); }
  void SetWorldCamera(const std::shared_ptr<Camera>& cam) { m_Camera = cam; }
  void SetWorldCamera(Camera* cam);
  int sortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }
  bool overrideSorting() const { return m_OverrideSorting; }
  void SetOverrideSorting(bool on) { m_OverrideSorting = on; }
  float scaleFactor() const { return m_ScaleFactor; }
  void SetScaleFactor(float s) { m_ScaleFactor = s > 0 ? s : 1; }

  // The nearest enabled canvas above this one, or null for a root canvas.
  Canvas* ParentCanvas() const;
  bool isRootCanvas() const { return ParentCanvas() == nullptr; }
  Canvas* rootCanvas();
  // Sorting that applies to this canvas: its own when root or overriding, else its parent's.
  int EffectiveSortingOrder() const;
  // The camera that shows this canvas (null: overlay, drawn on top in screen units).
  Camera* EventCamera() const;

  // Root canvases: fit the rect transform to the screen (called before layout, drawing and
  // hit tests).
  void PlaceOnScreen();
  // Canvas-local (x, y) -> screen: the transform chain through the camera.
  Affine2D WorldToScreen(float worldZ) const;

  bool WantsUpdate() const override { return false; }
  void OnCloned(const CloneMap& map) override;

  // Enabled canvases in active objects, in the order they were enabled.
  static const std::vector<Canvas*>& All();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  WeakRef<Camera> m_Camera;
  int m_SortingOrder = 0;
  bool m_OverrideSorting = false;
  float m_ScaleFactor = 1;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Cloneable<CanvasScaler> {
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  Vec2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0 = width, 1 = height
  float scaleFactor = 1;         // constant pixel size

  // The canvas scale for a screen of this size.
  float ComputeScaleFactor(Vec2 screen) const;
  // Sets the canvas's scale factor for the current screen.
  void Handle();
  bool WantsUpdate() const override { return false; }
  static const std::vector<CanvasScaler*>& All();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
