#pragma once
// A clock kept in step with a server, week/month/day helpers on it, and countdown and date
// texts. Server times are in milliseconds, time stamps in seconds since 1970-01-01 UTC.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class UT_TimeUtil {
 public:
  static constexpr int SIXTY = 60;
  static constexpr int HOUR = 3600;
  static constexpr int DAY = 86400;

  static void SetServerTime(int64_t time);
  static int64_t GetServerTime();
  static void SetServerTimeZoneOffset(int32_t zoneOffset);
  static int64_t GetOffsetTimeStamp(int64_t timestamp);
  static int64_t GetTimeStamp();

  static int64_t GetWeekLastDayTimeStamp();
  static int64_t GetWeekIndexTimeStampStart(int index);
  static int64_t GetWeekIndexTimeStampEnd(int index);
  static int GetMonthIndex();
  static int GetDayIndex();

  static std::string FormatCountdownHHMMSS(int64_t timestamp);
  static std::string FormatCountdownDDHH(int64_t timestamp);
  static std::string FormatCountdownHHMM(int64_t timestamp);
  static std::string FormatCountdownMMSS(int64_t timestamp);
  static std::string FormatWeekCountdown(int64_t timestamp);
  static std::string FormatyyyyMd(int64_t timestamp);
  static std::string FormatyyyyMdHHmmss(int64_t timestamp);

  // Engine uptime in whole milliseconds; tests may pin it.
  static int64_t UptimeMilliseconds();
  static void SetUptimeSourceForTests(std::function<double()> secondsSinceStartup);

 private:
  static inline int32_t m_ServerTimeZoneOffset = 0;
  static inline int64_t m_ServerTimeOffset = 0;
  // m_TimeStampBegin is the epoch itself: every stamp here counts from it.
};
