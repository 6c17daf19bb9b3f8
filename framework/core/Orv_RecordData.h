#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Orv_Runtime {

// Time-stamped names of button presses and events, kept for diagnostics.
class Orv_RecordData {
 public:
  static inline std::vector<std::string> BtnEventList;
  static inline std::vector<std::string> EventList;
  static void RecordBtnEvent(std::string_view e);
  static void RecordEvent(std::string_view e);
  // Whole seconds since 1970-01-01 00:00 UTC, halves rounded to even.
  static int64_t TimeStamp();
};

}  // namespace Orv_Runtime
