/*
 * Turns layer, group and state values into text and fills the shared build table on first use. The
 * table holds a single build of thirteen layers, listed bottom first; Fight has a name but no
 * place in that list.
 */
#include "framework/ui/Orv_UIBuildConfig.h"

namespace Orv_Runtime {

std::string ToString(Orv_UILayerNames layer) {
  static const char* const kNames[] = {"Scene",       "Backgroud",  "Effect",     "NormalOne",  "NormalTwo",
                                       "NormalThree", "NormalFour", "CardDetail", "CardOrigin", "Loading",
                                       "UpEffect",    "Tip",        "Top",        "Fight"};
  // Layer values start at 1, hence the shift: 1 gives "Scene" and 14 gives "Fight", while 0 or 15
  // comes back as digits.
  auto v = static_cast<int32_t>(layer);
  if (v >= 1 && v <= 14) return kNames[v - 1];
  return std::to_string(v);
}

std::string ToString(Orv_UIPanelGroupName group) {
  static const char* const kNames[] = {"None", "Login", "Home", "Battle"};
  auto v = static_cast<int32_t>(group);
  if (v >= 0 && v <= 3) return kNames[v];
  return std::to_string(v);
}

std::string ToString(Orv_PanelState state) {
  static const char* const kNames[] = {"None", "OnCreate", "OnShow", "OnHide", "OnDestroy"};
  auto v = static_cast<int32_t>(state);
  if (v >= 0 && v <= 4) return kNames[v];
  return std::to_string(v);
}

std::vector<Orv_UIBuildConfig>& Orv_UIBuildConfigHelp::GetUIBuildConfigList() {
  // Emptiness is the only test, so a table filled earlier by other code is kept as it is.
  if (cache.UIBuilds.empty()) {
    using L = Orv_UILayerNames;
    Orv_UIBuildConfig ui;
    ui.CameraDepth = 20;
    ui.Orthographic = true;
    ui.FieldOfView = 60.f;
    ui.GoName = "UILayers";
    ui.ClearFalgs = Orv_CameraClearFlags::Depth;
    // List position decides depth. By the header's formulas, Scene at position 1 of 13 gets sort
    // order 1000 and plane distance 13000, and Top at 13 gets 13000 and 1000.
    ui.UILayers = {L::Scene,       L::Backgroud,  L::Effect,     L::NormalOne,  L::NormalTwo,
                   L::NormalThree, L::NormalFour, L::CardDetail, L::CardOrigin, L::Loading,
                   L::UpEffect,    L::Tip,        L::Top};
    cache.UIBuilds.push_back(std::move(ui));
  }
  return cache.UIBuilds;
}

}  // namespace Orv_Runtime
