#pragma once
// Build switches and folder names of the boot layer.
#include <string>

class AotConfig {
 public:
  static inline std::string DefaultLanguage = "Chinese";
  // The game's and the framework's code are part of the application; no code module is
  // ever loaded from downloaded content.
  static inline bool DisableCodeLoader = true;
  static inline bool SkipUpdate = false;
  static inline std::string ProductName = "Quillet";
  static constexpr const char* AtlasPathName = "Atlas";
  static constexpr const char* BundleResPath = "ResPackData";
  static inline std::string HotUpdateDir = "HotConfig";
  static inline std::string AotMetadataDir = "AotConfig";
  static inline std::string CommonUpdateDir = "LevelConfig";
  static constexpr const char* TableDataDir = "TableDatas";
};
