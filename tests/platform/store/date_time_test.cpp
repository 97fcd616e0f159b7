/*
 * Tests calendar arithmetic, time zone conversion, two text forms and the adjustable clock behind
 * Now and UtcNow. The time zone and the clock are process-wide, so the fixture sets a known zone
 * before each test and restores both afterwards. Tests that need another zone switch it midway,
 * and conversions and Local text follow the zone in force at that moment. DateTime equality passes
 * between values of different kinds, which is why the kind is often checked separately.
 */
#include "platform/store/date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/store/clock.h"
#include "platform/store/time_stamp_text.h"

namespace platform {
namespace {

// Runs each test in a known time zone. POSIX rule strings need no zone database and apply to
// every year, which makes conversions before 1970 and in 9999 predictable.
class StoreDateTime : public ::testing::Test {
 protected:
  // The old zone is saved first because UseZone overwrites it. In POSIX rules the number is what
  // must be added to local time to reach UTC, hence the minus for a zone ahead of it.
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) savedTz = tz;
    UseZone("MSK-3");  // UTC+3, no daylight saving
  }
  // Removes TZ if it was not set before, since an empty value is not the same as none. The clock
  // is released here too, so a test that stops early leaves no fixed time behind.
  void TearDown() override {
    if (savedTz)
      setenv("TZ", savedTz->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    Clock::UseSystemTime();
  }
  // Changing the variable alone is not enough; tzset makes the C library read it again.
  static void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

  std::optional<std::string> savedTz;
};

// Five hours behind UTC, with daylight saving from the second Sunday in March to the first Sunday
// in November.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

TEST_F(StoreDateTime, CalendarFieldsMatchKnownDates) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
    // Ticks are steps of 100 ns from 0001-01-01. The start of 1970 lies 719,162 days later, and at
    // 864,000,000,000 ticks a day that gives the value in its row.
    std::int64_t ticks;
    DayOfWeek dow;
    int dayOfYear;
  };
  // The rows for 1900 and 2000 probe the century rule: 1900 has no 29 February, so 1 March is day
  // 31 + 28 + 1 = 60, while in 2000 day 60 is 29 February.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday, 1},
      {1900, 3, 1, 0, 0, 0, 0, 599'317'056'000'000'000, DayOfWeek::Thursday, 60},
      {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, DayOfWeek::Thursday, 1},
      {2000, 2, 29, 0, 0, 0, 0, 630'873'792'000'000'000, DayOfWeek::Tuesday, 60},
      {2026, 12, 23, 10, 0, 0, 0, 639'336'168'000'000'000, DayOfWeek::Wednesday, 357},
      {9999, 12, 31, 23, 59, 59, 999, 3'155'378'975'999'990'000, DayOfWeek::Friday, 365},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.mo) + "-" + std::to_string(c.d));
    const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    EXPECT_EQ(t.Ticks(), c.ticks);
    // Rebuilding from the expected ticks, not from t, tests the way back independently.
    const DateTime back(c.ticks);
    EXPECT_EQ(back.Year(), c.y);
    EXPECT_EQ(back.Month(), c.mo);
    EXPECT_EQ(back.Day(), c.d);
    EXPECT_EQ(back.Hour(), c.h);
    EXPECT_EQ(back.Minute(), c.mi);
    EXPECT_EQ(back.Second(), c.s);
    EXPECT_EQ(back.Millisecond(), c.ms);
    EXPECT_EQ(back.DayOfWeek(), c.dow);
    EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(back.Date(), DateTime(c.y, c.mo, c.d));
  }
  // Impossible dates come back as an empty result: no 29 February in 2026, no month 13, no year 0.
  EXPECT_FALSE(DateTime::FromParts(2026, 2, 29));
  EXPECT_FALSE(DateTime::FromParts(2026, 13, 1));
  EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
}

TEST_F(StoreDateTime, TimeSpansFromSubtractionAndArithmetic) {
  const DateTime a(2026, 12, 23, 10, 0, 0);
  const DateTime b(2026, 12, 24, 12, 30, 15, 500);
  // One day, 2:30 hours and 15.5 seconds: 86400 + 9000 + 15.5 = 95415.5 seconds in total.
  const TimeSpan d = b - a;
  EXPECT_EQ(d.Days(), 1);
  EXPECT_EQ(d.Hours(), 2);
  EXPECT_EQ(d.Minutes(), 30);
  EXPECT_EQ(d.Seconds(), 15);
  EXPECT_EQ(d.Milliseconds(), 500);
  EXPECT_DOUBLE_EQ(d.TotalSeconds(), 95415.5);
  EXPECT_DOUBLE_EQ(d.TotalMinutes(), 95415.5 / 60);
  EXPECT_DOUBLE_EQ(d.TotalHours(), 95415.5 / 3600);
  EXPECT_DOUBLE_EQ(d.TotalDays(), 95415.5 / 86400);
  const TimeSpan back = a - b;
  // A negative span carries the sign in each part; it is not one negative day with positive hours.
  EXPECT_EQ(back.Days(), -1);
  EXPECT_EQ(back.Hours(), -2);
  EXPECT_EQ(back.Seconds(), -15);
  EXPECT_LT(back, TimeSpan());

  EXPECT_EQ(a.AddSeconds(95415.5), b);
  // The last step of -15500 ms takes away the 15 seconds and the half second together.
  EXPECT_EQ(b.AddDays(-1).AddHours(-2).AddMinutes(-30).AddMilliseconds(-15500), a);
  EXPECT_EQ(a + TimeSpan(1, 2, 30, 15, 500), b);
  EXPECT_EQ(a.AddDays(9), DateTime(2027, 1, 1, 10, 0, 0));
  // Leaving years 1..9999 clamps instead of wrapping.
  EXPECT_EQ(DateTime(9999, 12, 31).AddDays(5).Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(DateTime(1, 1, 1).AddSeconds(-1).Ticks(), DateTime::MinTicks);
}

TEST_F(StoreDateTime, TimeStampTextMatchesTheClassicBinaryForm) {
  // UTC is marked by bit 62: 639,336,168,000,000,000 ticks plus 4,611,686,018,427,387,904 give
  // this number.
  EXPECT_EQ(TimeStampText::Write(DateTime(2026, 12, 23, 10, 0, 0, DateTimeKind::Utc)), "5251022186427387904");
  // Local 10:00 at UTC+3 is stored as 07:00 UTC with bit 63 set.
  EXPECT_EQ(TimeStampText::Write(DateTime(2026, 12, 23, 10, 0, 0, DateTimeKind::Local)), "-8584035976854775808");
  auto local = TimeStampText::Read("-8584035976854775808");
  ASSERT_TRUE(local);
  EXPECT_EQ(local->Kind(), DateTimeKind::Local);
  EXPECT_EQ(*local, DateTime(2026, 12, 23, 10, 0, 0));
}

TEST_F(StoreDateTime, TimeStampTextRoundTrips) {
  struct Moment {
    const char* name;
    DateTime value;
  };
  // The extremes matter most. The first local moment in a zone ahead of UTC falls before tick 0
  // once converted, and the last second in a zone behind it falls past the maximum, yet both must
  // return unchanged.
  const Moment moments[] = {
      {"local now", DateTime(2026, 12, 23, 10, 0, 0, 250, DateTimeKind::Local)},
      {"local summer", DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind::Local)},
      {"local before 1970", DateTime(1969, 7, 20, 20, 17, 40, DateTimeKind::Local)},
      {"local first moment", DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Local)},
      {"local last second", DateTime(9999, 12, 31, 23, 59, 59, DateTimeKind::Local)},
      {"utc first moment", DateTime(0, DateTimeKind::Utc)},
      {"utc last tick", DateTime(DateTime::MaxTicks, DateTimeKind::Utc)},
      {"unspecified before 1970", DateTime(1955, 11, 5, 6, 0, 0)},
  };
  // No offset, ahead, behind with daylight saving, and 13 hours 45 minutes ahead, so offsets that
  // are not whole hours are covered.
  for (const char* zone : {"UTC0", "MSK-3", kNewYork, "<+1345>-13:45"}) {
    UseZone(zone);
    for (const Moment& m : moments) {
      SCOPED_TRACE(std::string(zone) + ", " + m.name);
      const std::string text = TimeStampText::Write(m.value);
      // Only Local sets the sign bit, so a leading minus identifies that kind.
      EXPECT_EQ(text[0] == '-', m.value.Kind() == DateTimeKind::Local) << text;
      auto back = TimeStampText::Read(text);
      ASSERT_TRUE(back) << text;
      EXPECT_EQ(back->Ticks(), m.value.Ticks()) << text;
      EXPECT_EQ(back->Kind(), m.value.Kind());
    }
  }
}

TEST_F(StoreDateTime, TimeStampTextThatIsNotAMomentReadsAsAbsent) {
  // Rejects partial numbers, plus signs, spaces, hexadecimal and values beyond 64 bits. The last
  // two fit in 64 bits, but their tick part is one past the maximum.
  for (const char* text : {"", " ", "abc", "12abc", "1.5", "--1", "+5", " 5", "5 ", "0x10",
                           "99999999999999999999", "-99999999999999999999",
                           "3155378976000000000",    // one tick after 9999-12-31, unspecified
                           "7767064994427387904"}) {  // the same as UTC
    SCOPED_TRACE(std::string("\"") + text + "\"");
    EXPECT_FALSE(TimeStampText::Read(text));
  }
  // Zero is a real moment, the very first tick, and must not be taken for a missing value.
  EXPECT_TRUE(TimeStampText::Read("0"));
}

TEST_F(StoreDateTime, ConvertsThroughTheSystemTimeZone) {
  // The zone database, not a rule string: glibc applies rule strings to no year before 1970.
  if (!std::filesystem::exists("/usr/share/zoneinfo/America/New_York")) GTEST_SKIP() << "no tzdata";
  UseZone("America/New_York");
  struct Case {
    const char* name;
    DateTime local;
    DateTime utc;
  };
  // New York is 5 hours behind UTC in winter and 4 in summer, so noon becomes 17:00 or 16:00. The
  // 1960 and 9999 rows repeat this far from the present.
  const Case cases[] = {
      {"winter", DateTime(2026, 12, 23, 12, 0, 0, DateTimeKind::Local), DateTime(2026, 12, 23, 17, 0, 0, DateTimeKind::Utc)},
      {"summer", DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind::Local), DateTime(2026, 7, 1, 16, 0, 0, DateTimeKind::Utc)},
      {"summer 1960", DateTime(1960, 7, 1, 12, 0, 0, DateTimeKind::Local), DateTime(1960, 7, 1, 16, 0, 0, DateTimeKind::Utc)},
      {"year 9999", DateTime(9999, 12, 31, 12, 0, 0, DateTimeKind::Local), DateTime(9999, 12, 31, 17, 0, 0, DateTimeKind::Utc)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.local.ToUniversalTime(), c.utc);
    EXPECT_EQ(c.local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(c.utc.ToLocalTime(), c.local);
    EXPECT_EQ(c.utc.ToLocalTime().Kind(), DateTimeKind::Local);
  }
  // 02:30 on the spring-forward day does not exist: it is read as standard time.
  EXPECT_EQ(DateTime(2026, 3, 8, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
            DateTime(2026, 3, 8, 7, 30, 0));
}

TEST_F(StoreDateTime, ParsesAndFormatsIso8601) {
  // With local time equal to UTC, the rows with an offset can state their expected Local values
  // directly.
  UseZone("UTC0");
  struct Case {
    const char* text;
    DateTime expected;
    DateTimeKind kind;
  };
  // Seven fraction digits are exactly one tick each, so further digits are cut off. An offset is
  // subtracted to reach UTC: 10:00 at -0530 is 15:30.
  const Case cases[] = {
      {"2026-12-23T10:00:00", DateTime(2026, 12, 23, 10, 0, 0), DateTimeKind::Unspecified},
      {"2026-12-23 10:00", DateTime(2026, 12, 23, 10, 0, 0), DateTimeKind::Unspecified},
      {"2026-12-23", DateTime(2026, 12, 23), DateTimeKind::Unspecified},
      {"2026-12-23T10:00:00Z", DateTime(2026, 12, 23, 10, 0, 0), DateTimeKind::Utc},
      {"2026-12-23T10:00:00.1234567Z", DateTime(2026, 12, 23, 10, 0, 0).AddTicks(1'234'567), DateTimeKind::Utc},
      {"2026-12-23T10:00:00.123456789", DateTime(2026, 12, 23, 10, 0, 0).AddTicks(1'234'567), DateTimeKind::Unspecified},
      {"2026-12-23T10:00:00+03:00", DateTime(2026, 12, 23, 7, 0, 0), DateTimeKind::Local},
      {"2026-12-23T10:00:00-0530", DateTime(2026, 12, 23, 15, 30, 0), DateTimeKind::Local},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = DateTime::ParseIso(c.text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, c.expected);
    EXPECT_EQ(parsed->Kind(), c.kind);
    // Parsing the formatted text must give back the same moment and kind, whatever spelling was
    // read first.
    auto again = DateTime::ParseIso(parsed->ToIsoString());
    ASSERT_TRUE(again) << parsed->ToIsoString();
    EXPECT_EQ(*again, *parsed);
    EXPECT_EQ(again->Kind(), parsed->Kind());
  }
  // Among these are a date ending in a bare T, hour 24, a point without digits, text after the Z
  // and a one-digit offset.
  for (const char* text : {"", "garbage", "26-12-23", "2026-12-23T", "2026-13-01", "2026-02-29",
                           "2026-12-23T24:00:00", "2026-12-23T10:00:00.", "2026-12-23T10:00:00Zjunk",
                           "2026-12-23T10:00:00+3", "0000-01-01"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(DateTime::ParseIso(text));
  }
  // Trailing zeros of the fraction are dropped, so 500 ms is written as .5.
  EXPECT_EQ(DateTime(2026, 12, 23, 10, 0, 0, 500, DateTimeKind::Utc).ToIsoString(), "2026-12-23T10:00:00.5Z");
  UseZone("MSK-3");
  EXPECT_EQ(DateTime(2026, 12, 23, 10, 0, 0, DateTimeKind::Local).ToIsoString(), "2026-12-23T10:00:00+03:00");
}

TEST_F(StoreDateTime, ClockSetAdvancesWithFramesAndShifts) {
  // A time given without a kind is taken as local, so UtcNow is three hours earlier in this zone.
  Clock::Set(DateTime(2026, 12, 23, 10, 0, 0));
  EXPECT_TRUE(Clock::IsFixed());
  EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 23, 10, 0, 0));
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 12, 23, 7, 0, 0));
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);

  // Ninety frames make exactly 1.5 seconds. One frame is 166,666.67 ticks, so cutting each step to
  // whole ticks would lose about 60 of them and fail the exact comparison.
  for (int frame = 0; frame < 90; ++frame) Clock::Advance(1.0 / 60.0);
  EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 23, 10, 0, 1, 500));
  Clock::Shift(3600);
  EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 23, 11, 0, 1, 500));

  Clock::UseSystemTime();
  EXPECT_FALSE(Clock::IsFixed());
  Clock::Advance(86400.0 * 365);  // no effect on the system clock
  const auto system = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  const DateTime utc = DateTime::UtcNow();
  // The two clock readings happen at slightly different times, and one has whole seconds only, so
  // they are compared with a tolerance.
  EXPECT_NEAR((utc - DateTime(DateTime::UnixEpochTicks)).TotalSeconds(), static_cast<double>(system), 60.0);
  Clock::Shift(-86400);
  // Shift works on the running system clock too: the new reading is one day before the earlier
  // one, within 0.01 day or 864 seconds.
  EXPECT_NEAR((DateTime::UtcNow() - utc).TotalDays(), -1.0, 0.01);
}

}  // namespace
}  // namespace platform
