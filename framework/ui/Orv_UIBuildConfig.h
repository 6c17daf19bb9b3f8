#pragma once
// The fixed stack of UI layers: their names, the panel groups, panel states, and the
// built-in build table the UI module turns into a camera and one canvas per layer.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/Orv_UILayerNames.h"

namespace Orv_Runtime {

enum class Orv_PanelState : int32_t { None = 0, OnCreate = 1, OnShow = 2, OnHide = 3, OnDestroy = 4 };

// The member name ("Backgroud"), or the decimal value when the value names no member.
std::string ToString(Orv_UILayerNames layer);
std::string ToString(Orv_UIPanelGroupName group);
std::string ToString(Orv_PanelState state);

// Camera clear modes as the engine numbers them; 3 clears depth only.
enum class Orv_CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

struct Orv_UIBuildConfig {
  int32_t CameraDepth = 0;
  bool Orthographic = true;
  float FieldOfView = 60.f;
  std::string GoName;
  Orv_CameraClearFlags ClearFalgs = Orv_CameraClearFlags::Depth;
  std::vector<Orv_UILayerNames> UILayers;  // bottom layer first
};

struct Orv_UIBuildListConfig {
  std::vector<Orv_UIBuildConfig> UIBuilds;
};

class Orv_UIBuildConfigHelp {
 public:
  // Sort-order step between layers and the unit of their plane distances.
  static constexpr int32_t BaseLayerDistance = 1000;
  static inline Orv_UIBuildListConfig cache;

  // Built on the first call; the same list on every later call.
  static std::vector<Orv_UIBuildConfig>& GetUIBuildConfigList();

  // Layer at 1-based position index of max layers.
  static int32_t SortOrderOf(int32_t index) { return index * BaseLayerDistance; }
  static int32_t PlaneDistanceOf(int32_t index, int32_t max) {
    return max * BaseLayerDistance + BaseLayerDistance - SortOrderOf(index);
  }
  static float FarClipOf(int32_t layerCount) {
    return float(layerCount * BaseLayerDistance + 2 * BaseLayerDistance);
  }
};

}  // namespace Orv_Runtime
