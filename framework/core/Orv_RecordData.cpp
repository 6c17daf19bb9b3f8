#include "framework/core/Orv_RecordData.h"

#include <chrono>
#include <cmath>

namespace Orv_Runtime {

int64_t Orv_RecordData::TimeStamp() {
  using namespace std::chrono;
  const double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
  return static_cast<int64_t>(std::nearbyint(seconds));  // default rounding mode: to even
}

void Orv_RecordData::RecordBtnEvent(std::string_view e) {
  BtnEventList.push_back(std::string(e) + ":" + std::to_string(TimeStamp()));
}

void Orv_RecordData::RecordEvent(std::string_view e) {
  EventList.push_back(std::string(e) + ":" + std::to_string(TimeStamp()));
}

}  // namespace Orv_Runtime
