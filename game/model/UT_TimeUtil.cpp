/*
 * Keeps a server clock as an offset added to engine uptime, and derives calendar values and texts
 * from it. SetServerTime has to run before server times mean anything, and the zone offset has to
 * be set before the month, day and week-index results follow the server's zone. Calendar steps
 * work in whole seconds, while the clock itself is in milliseconds. The countdown texts take a
 * number of seconds left, the date texts a moment since the epoch.
 */
#include "game/model/UT_TimeUtil.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Time.h"
#include "framework/core/Orv_Format.h"
#include "framework/res/util/TimeUtil.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"

using Orv_Runtime::Orv_Format;

namespace {

std::function<double()>& UptimeOverride() {
  static std::function<double()> source;
  return source;
}

// C++ division rounds toward zero, which would put moments before 1970 on the wrong day: -1 /
// 86400 is 0, while the floor is -1, the day before the epoch.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Sunday 0 to Saturday 6 of a moment given in seconds since the epoch (UTC).
int WeekDay(int64_t seconds) {
  int64_t days = FloorDiv(seconds, UT_TimeUtil::DAY);
  // Day 3 gives 0, a Sunday. For days before -4 the remainder is negative and is lifted by 7: day
  // -5 gives -1, then 6, a Saturday.
  int64_t d = (days + 4) % 7;  // 1970-01-01 was a Thursday
  return static_cast<int>(d < 0 ? d + 7 : d);
}

std::chrono::year_month_day Civil(int64_t seconds) {
  return std::chrono::year_month_day(
      std::chrono::sys_days(std::chrono::days(FloorDiv(seconds, UT_TimeUtil::DAY))));
}

// A countdown that has run out shows zero, never negative parts.
int64_t Remaining(int64_t seconds) { return seconds < 0 ? 0 : seconds; }

int64_t ServerSeconds() { return UT_TimeUtil::GetServerTime() / 1000; }

std::string LocalizedFormat(std::string_view key, const Orv_Runtime::Orv_FormatArgs& args) {
  return Orv_Runtime::Orv_I18NLanguageUtil::GetI18nFormatString(std::string(key), args);
}

std::string FormatLocal(int64_t timestamp, const char* pattern) {
  // Only the distance from now is taken from the stamp and applied to the system clock; the text
  // is then written in the device's local zone.
  auto shift = std::chrono::seconds(timestamp - UT_TimeUtil::GetTimeStamp());
  std::time_t when = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + shift);
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, pattern, &local);
  return text;
}

}  // namespace

int64_t UT_TimeUtil::UptimeMilliseconds() {
  double seconds = UptimeOverride() ? UptimeOverride()() : engine::Time::realtimeSinceStartup();
  return static_cast<int64_t>(std::floor(seconds * 1000.0));
}

void UT_TimeUtil::SetUptimeSourceForTests(std::function<double()> secondsSinceStartup) {
  UptimeOverride() = std::move(secondsSinceStartup);
}

// With time 1000000 at uptime 5000 the offset is 995000; at uptime 7000 the server time then reads
// 1002000.
void UT_TimeUtil::SetServerTime(int64_t time) { m_ServerTimeOffset = time - UptimeMilliseconds(); }
int64_t UT_TimeUtil::GetServerTime() { return m_ServerTimeOffset + UptimeMilliseconds(); }
void UT_TimeUtil::SetServerTimeZoneOffset(int32_t zoneOffset) { m_ServerTimeZoneOffset = zoneOffset; }
int64_t UT_TimeUtil::GetOffsetTimeStamp(int64_t timestamp) { return timestamp - ServerSeconds(); }
int64_t UT_TimeUtil::GetTimeStamp() { return Orv_Runtime::TimeUtil::GetTimeStamp(); }

int64_t UT_TimeUtil::GetWeekLastDayTimeStamp() {
  int64_t t = ServerSeconds();
  int d = WeekDay(t);
  // Keeps the present time of day and moves on to Sunday: Wednesday (3) adds 4 days, Sunday adds
  // none.
  return d == 0 ? t : t + static_cast<int64_t>(7 - d) * DAY;
}

int64_t UT_TimeUtil::GetWeekIndexTimeStampStart(int index) {
  // The week and its days are those of the server's zone, as for the month and day indexes:
  // midnight of the zone's day, its weekday, then back to a moment since the epoch.
  const int64_t local = ServerSeconds() + m_ServerTimeZoneOffset;
  const int64_t midnight = FloorDiv(local, DAY) * DAY;
  const int d = WeekDay(midnight);
  // Index 1 is Sunday and 7 is Saturday: on a Wednesday (3) index 1 goes back 3 days and index 7
  // goes 3 forward.
  return midnight + static_cast<int64_t>(index - d - 1) * DAY - m_ServerTimeZoneOffset;
}

int64_t UT_TimeUtil::GetWeekIndexTimeStampEnd(int index) { return GetWeekIndexTimeStampStart(index) + 86399; }

int UT_TimeUtil::GetMonthIndex() {
  return static_cast<int>(static_cast<unsigned>(Civil(ServerSeconds() + m_ServerTimeZoneOffset).month()));
}

int UT_TimeUtil::GetDayIndex() {
  return static_cast<int>(static_cast<unsigned>(Civil(ServerSeconds() + m_ServerTimeZoneOffset).day()));
}

std::string UT_TimeUtil::FormatCountdownHHMMSS(int64_t timestamp) {
  timestamp = Remaining(timestamp);
  // Hours are not wrapped into days, so 90000 seconds show 25 hours.
  return Orv_Format("{0}:{1:00}:{2:00}", {timestamp / HOUR, timestamp % HOUR / SIXTY, timestamp % SIXTY});
}

std::string UT_TimeUtil::FormatCountdownDDHH(int64_t timestamp) {
  timestamp = Remaining(timestamp);
  return LocalizedFormat("TipDailyTasksTime1", {timestamp / DAY, timestamp % DAY / HOUR});
}

std::string UT_TimeUtil::FormatCountdownHHMM(int64_t timestamp) {
  timestamp = Remaining(timestamp);
  return LocalizedFormat("TipDailyTasksTime2", {timestamp / HOUR, timestamp % HOUR / SIXTY});
}

std::string UT_TimeUtil::FormatCountdownMMSS(int64_t timestamp) {
  timestamp = Remaining(timestamp);
  return LocalizedFormat("TipDailyTasksTime3", {timestamp / SIXTY, timestamp % SIXTY});
}

std::string UT_TimeUtil::FormatWeekCountdown(int64_t timestamp) {
  // Exactly one day still reads as 24 hours 0 minutes, and exactly one hour as 60 minutes 0
  // seconds.
  if (timestamp > DAY) return FormatCountdownDDHH(timestamp);
  if (timestamp <= HOUR) return FormatCountdownMMSS(timestamp);
  return FormatCountdownHHMM(timestamp);
}

std::string UT_TimeUtil::FormatyyyyMd(int64_t timestamp) { return FormatLocal(timestamp, "%Y-%m-%d"); }
std::string UT_TimeUtil::FormatyyyyMdHHmmss(int64_t timestamp) {
  return FormatLocal(timestamp, "%Y-%m-%d %H:%M:%S");
}
