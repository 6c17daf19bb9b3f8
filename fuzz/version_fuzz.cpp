// The boot layer's version files: the built-in "Version/Version" record and the cached
// "Version.bytes" are parsed by VersionUtil::ParseVersionInfo, and their fields by
// ResolvingAppVersion / ResolvingResVersion. Only std::runtime_error may come out.
#include <stdexcept>

#include "boot/VersionUtil.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::AsText(data, size));
  // The raw text as a version field too: the parsers see whatever the record holds.
  try {
    (void)VersionUtil::ResolvingAppVersion(text);
  } catch (const std::runtime_error&) {
  }
  try {
    (void)VersionUtil::ResolvingResVersion(text);
  } catch (const std::runtime_error&) {
  }
  try {
    VersionInfo info = VersionUtil::ParseVersionInfo(text, "Version.bytes");
    try {
      (void)VersionUtil::ResolvingAppVersion(info.AppVer);
    } catch (const std::runtime_error&) {
    }
    try {
      (void)VersionUtil::ResolvingResVersion(info.ResVer);
    } catch (const std::runtime_error&) {
    }
  } catch (const std::runtime_error&) {
  }
  return 0;
}
