// The server clock, week/month/day helpers and countdown texts.
#include <gtest/gtest.h>

#include <ctime>

#include "GameModelRig.h"
#include "framework/ui/LanguageChangeEvent.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"
#include "game/model/UT_TimeUtil.h"

class TimeUtil_ : public GameModelRig {
 protected:
  void SetUp() override {
    GameModelRig::SetUp();
    UT_TimeUtil::SetUptimeSourceForTests([this] { return m_Uptime; });
    UT_TimeUtil::SetServerTimeZoneOffset(0);
  }
  void TearDown() override {
    UT_TimeUtil::SetUptimeSourceForTests(nullptr);
    UT_TimeUtil::SetServerTimeZoneOffset(0);
    GameModelRig::TearDown();
  }
  double m_Uptime = 12.3456;
};

TEST_F(TimeUtil_, ServerClockFollowsUptime) {
  UT_TimeUtil::SetServerTime(1'000'000);
  EXPECT_EQ(UT_TimeUtil::GetServerTime(), 1'000'000);
  m_Uptime += 2.5;
  EXPECT_EQ(UT_TimeUtil::GetServerTime(), 1'002'500);
  EXPECT_EQ(UT_TimeUtil::GetOffsetTimeStamp(1'010), 8);
}

TEST_F(TimeUtil_, CountdownTexts) {
  EXPECT_EQ(UT_TimeUtil::FormatCountdownHHMMSS(3725), "1:02:05");
  EXPECT_EQ(UT_TimeUtil::FormatCountdownHHMMSS(90000), "25:00:00");
  // A countdown past its end shows zero, not negative parts.
  EXPECT_EQ(UT_TimeUtil::FormatCountdownHHMMSS(-5), "0:00:00");
  EXPECT_EQ(UT_TimeUtil::FormatCountdownHHMMSS(-3725), "0:00:00");
  LoadTables();
  SH_TableData::ChangeLanguage(Orv_Runtime::Language::English);
  EXPECT_EQ(UT_TimeUtil::FormatWeekCountdown(3600), "60m 0s");
  EXPECT_EQ(UT_TimeUtil::FormatWeekCountdown(3601), "1h 0m");
  EXPECT_EQ(UT_TimeUtil::FormatWeekCountdown(86400), "24h 0m");
  EXPECT_EQ(UT_TimeUtil::FormatWeekCountdown(86401), "1d 0h");
  EXPECT_EQ(UT_TimeUtil::FormatCountdownDDHH(2 * 86400 + 5 * 3600 + 7), "2d 5h");
  SH_TableData::ChangeLanguage(Orv_Runtime::Language::Chinese);
  EXPECT_EQ(UT_TimeUtil::FormatCountdownMMSS(125), "2分5秒");
}

TEST_F(TimeUtil_, LanguageSwitchIsAnnounced) {
  LoadTables();
  EXPECT_EQ(Orv_Runtime::Orv_I18NLanguageUtil::Config, SH_TableData::Instance());
  int announced = 0;
  Orv_Runtime::Orv::Event->Add(Orv_Runtime::Orv_EventAction(
      Orv_Runtime::Orv_EventId::Of<Orv_Runtime::LanguageChangeEvent>(), this, &announced,
      [&](const Orv_Runtime::Orv_ObjectPtr& data) {
        EXPECT_NE(dynamic_cast<Orv_Runtime::LanguageChangeEvent*>(data.get()), nullptr);
        ++announced;
      }));
  SH_TableData::ChangeLanguage(Orv_Runtime::Language::English);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(Orv_Runtime::Orv_I18NLanguageUtil::GetI18nString("TipDailyTasksTime3"), "{0}m {1}s");
}

TEST_F(TimeUtil_, WeekMonthAndDay) {
  // 2026-12-30 10:00:00 UTC is a Wednesday.
  const int64_t wednesday = 1798624800;
  UT_TimeUtil::SetServerTime(wednesday * 1000);
  EXPECT_EQ(UT_TimeUtil::GetWeekLastDayTimeStamp(), wednesday + 4 * 86400);  // Sunday, same time
  const int64_t midnight = wednesday - 10 * 3600;
  EXPECT_EQ(UT_TimeUtil::GetWeekIndexTimeStampStart(1), midnight - 3 * 86400);  // that week's Sunday
  EXPECT_EQ(UT_TimeUtil::GetWeekIndexTimeStampStart(7), midnight + 3 * 86400);  // its Saturday
  EXPECT_EQ(UT_TimeUtil::GetWeekIndexTimeStampEnd(1), midnight - 3 * 86400 + 86399);
  EXPECT_EQ(UT_TimeUtil::GetMonthIndex(), 12);
  EXPECT_EQ(UT_TimeUtil::GetDayIndex(), 30);
  UT_TimeUtil::SetServerTimeZoneOffset(14 * 3600);  // already the next day there
  EXPECT_EQ(UT_TimeUtil::GetDayIndex(), 31);
  // The week of the zone's own day: its Sunday starts at 00:00 there, whichever side of UTC.
  struct Zone {
    int32_t offsetHours;
    int sundayDay;        // the day of December of that Sunday
    int64_t sundayStart;  // its 00:00 in the zone, as seconds since the epoch
  };
  const int64_t sunday27 = midnight - 3 * 86400;  // 2026-12-27 00:00 UTC
  for (Zone z : {Zone{0, 27, sunday27}, Zone{8, 27, sunday27 - 8 * 3600}, Zone{14, 27, sunday27 - 14 * 3600},
                 Zone{-5, 27, sunday27 + 5 * 3600}, Zone{-11, 27, sunday27 + 11 * 3600}}) {
    SCOPED_TRACE(z.offsetHours);
    UT_TimeUtil::SetServerTimeZoneOffset(z.offsetHours * 3600);
    const int64_t start = UT_TimeUtil::GetWeekIndexTimeStampStart(1);
    EXPECT_EQ(start, z.sundayStart);
    // Seen in the zone it is a Sunday, at 00:00, in the same week as the zone's today.
    const int64_t there = start + z.offsetHours * 3600;
    EXPECT_EQ(there % 86400, 0);
    EXPECT_EQ(((there / 86400) + 4) % 7, 0) << "a Sunday";
    EXPECT_EQ(UT_TimeUtil::GetWeekIndexTimeStampStart(7) - start, 6 * 86400);
    EXPECT_LE(UT_TimeUtil::GetWeekIndexTimeStampStart(UT_TimeUtil::GetDayIndex() - z.sundayDay + 1),
              wednesday)
        << "today's index starts no later than now";
  }
  UT_TimeUtil::SetServerTimeZoneOffset(14 * 3600);
  // On a Sunday the coming Sunday is today.
  UT_TimeUtil::SetServerTime((wednesday + 4 * 86400) * 1000);
  EXPECT_EQ(UT_TimeUtil::GetWeekLastDayTimeStamp(), wednesday + 4 * 86400);
}

TEST_F(TimeUtil_, LocalDates) {
  const int64_t now = UT_TimeUtil::GetTimeStamp();
  std::time_t t = static_cast<std::time_t>(now + 86400);
  std::tm local{};
  localtime_r(&t, &local);
  char expected[16];
  std::strftime(expected, sizeof expected, "%Y-%m-%d", &local);
  EXPECT_EQ(UT_TimeUtil::FormatyyyyMd(now + 86400), expected);
  EXPECT_EQ(UT_TimeUtil::FormatyyyyMdHHmmss(now).size(), 19u);
}
