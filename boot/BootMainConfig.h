#pragma once
// Settings of the boot layer. No host name is built in: both remote addresses stay empty
// until a deployment sets them.
#include <memory>
#include <string>

#include "boot/VersionRecords.h"

class BootMainConfig {
 public:
  static inline std::shared_ptr<::ServerDataInfo> ServerDataInfo;
  static inline std::shared_ptr<::RemoteVersionList> RemoteVersionList;
  static inline std::shared_ptr<::ChannelInfo> ChannelInfo = nullptr;
  // Base address of the remote content store (bundles and catalog).
  static inline std::string OssResDownloadUrl = "";
  // Base address of the remote version files (table updates append to it).
  static inline std::string OssVersionFileUrl = "";
  static constexpr const char* OssVersionFileName = "VersionInfo.json";
  static constexpr const char* OssServerFileName = "Info.json";
  static constexpr const char* ChannelInfoFileName = "ChannelInfo.bytes";
  // The built-in version record (a text resource of the application's content).
  static constexpr const char* LocalVersionPath = "Version/Version";
  // The persistent data path followed by "/Version.bytes" (evaluated when asked, since
  // the data path is known only once the host has started).
  static std::string LocalCacheVersionPath();
  // The application's package identifier.
  static std::string BundleID();
  // Simple name of the game's code module, looked up by the boot sequence.
  static inline std::string GameModuleName = "Quillet.Game";
  static constexpr const char* FrameModuleName = "FrameConfig";
};
