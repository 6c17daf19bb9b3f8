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
  // Moved back by the offset the moment falls on Tuesday, whose week index 1 is two days before.
  EXPECT_EQ(UT_TimeUtil::GetWeekIndexTimeStampStart(1), midnight - 14 * 3600 - 2 * 86400);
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
