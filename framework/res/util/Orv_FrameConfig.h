#pragma once
// Framework-wide settings, fixed at start-up by the application.
#include <string>
#include <vector>

namespace Orv_Runtime {

class Orv_FrameConfig {
 public:
  static inline bool IsDebug = false;
  static inline const std::string DebugSymbol = "Orv_GameDebug";
  static inline const std::string ReviewSymbol = "Orv_Review";
  static inline const std::string StoreSymbol = "Orv_Store";
  // Appended to every preference key when set (several clients sharing one store).
  static inline std::string ClientName = "";
  // -1: the screen never sleeps.
  static inline int ScreenTimeout = -1;
  static inline const float DESIGN_WIDTH = 768.0f;
  static inline const float DESIGN_HEIGHT = 1366.0f;
  static inline const std::string UISortingLayerName = "UI";
  static inline std::vector<std::string> ObjectPreLoads;
  static inline std::vector<std::string> MaterialLoads;
  static inline std::vector<std::string> ShaderLoads;
};

class Orv_FrameConst {
 public:
  static inline const std::string LocalImageSavePath = "/DownloadImage/";
  static inline const std::string CenterNetCmd = "NetPacket";
};

}  // namespace Orv_Runtime
