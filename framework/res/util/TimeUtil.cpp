#include "framework/res/util/TimeUtil.h"

#include <chrono>

namespace Orv_Runtime {

int64_t TimeUtil::RoundMicrosToSeconds(int64_t micros) {
  int64_t seconds = micros / 1000000;
  int64_t rest = micros % 1000000;
  if (rest < 0) {
    rest += 1000000;
    --seconds;
  }
  if (rest > 500000 || (rest == 500000 && (seconds & 1))) ++seconds;
  return seconds;
}

int64_t TimeUtil::GetTimeStamp() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return RoundMicrosToSeconds(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

}  // namespace Orv_Runtime
