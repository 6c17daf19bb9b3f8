#pragma once
#include <cstdint>

namespace Orv_Runtime {

class TimeUtil {
 public:
  static constexpr int SIXTY = 60;
  static constexpr int HOUR = 3600;
  static constexpr int DAY = 86400;

  // Whole seconds since 1970-01-01 00:00:00 UTC, the fraction rounded half to even.
  static int64_t GetTimeStamp();
  // The same rounding, of a time given in microseconds since the epoch.
  static int64_t RoundMicrosToSeconds(int64_t micros);
};

}  // namespace Orv_Runtime
