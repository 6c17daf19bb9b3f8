/*
 * Builds the boot settings that come from the running host's AppInfo.
 */
#include "boot/BootMainConfig.h"

#include "engine/core/AppInfo.h"

std::string BootMainConfig::LocalCacheVersionPath() {
  return engine::AppInfo::persistentDataPath() + "/Version.bytes";
}

std::string BootMainConfig::BundleID() { return engine::AppInfo::identifier(); }
