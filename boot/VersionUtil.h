#pragma once
// Parsing of the version records and version texts. Parse errors are thrown as
// std::runtime_error naming the text or the file.
#include <cstdint>
#include <string>
#include <vector>

#include "boot/VersionRecords.h"

class VersionUtil {
 public:
  // "1.2.30" -> [1, 2, 30]; every part a decimal 16-bit signed integer (empty parts fail).
  static std::vector<int16_t> ResolvingAppVersion(const std::string& version_info);
  // A decimal 32-bit signed integer.
  static int32_t ResolvingResVersion(const std::string& res_info);
  // The cached record "<data>/Version.bytes" when it exists, otherwise the built-in one.
  // The built-in record is read (and must parse) in every case.
  static VersionInfo GetCurVersionInfo();
  // Platform values as the engine enumerates them for build targets.
  static std::string GetPlatformToString(int platform);

  static VersionInfo ParseVersionInfo(const std::string& text, const std::string& source);
};
