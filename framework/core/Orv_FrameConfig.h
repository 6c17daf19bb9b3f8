#pragma once
// Framework constants that the framework's own layers read (root, scene and material
// modules, preference keys).
#include <string>
#include <vector>

#ifndef QUILLET_STORE_SYMBOL
#define QUILLET_STORE_SYMBOL "Orv_Store"
#endif

namespace Orv_Runtime {

struct Orv_FrameConfig {
  static inline bool IsDebug = false;
  static inline const std::string DebugSymbol = "Orv_GameDebug";
  static inline const std::string ReviewSymbol = "Orv_Review";
  // A build setting (QUILLET_STORE_SYMBOL), "Orv_Store" unless configured.
  static inline const std::string StoreSymbol = QUILLET_STORE_SYMBOL;
  static inline std::string ClientName = "";
  static inline int ScreenTimeout = -1;  // never sleep
  static inline const float DESIGN_WIDTH = 768.0f;
  static inline const float DESIGN_HEIGHT = 1366.0f;
  static inline const std::string UISortingLayerName = "UI";
  static inline std::vector<std::string> ObjectPreLoads;
  static inline std::vector<std::string> MaterialLoads;
  static inline std::vector<std::string> ShaderLoads;
};

}  // namespace Orv_Runtime
