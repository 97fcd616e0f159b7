#pragma once
// Moments and durations counted in 100-ns ticks from 0001-01-01 00:00:00 on the proleptic
// Gregorian calendar, with conversions through the system time zone and ISO-8601 text.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A signed duration in 100-ns ticks. Components (Days, Hours, ...) truncate toward zero, so a
// negative span has negative components.
class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks(ticks) {}
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  // Rounded to the nearest tick; saturates at the int64 range (NaN gives zero).
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);

  constexpr std::int64_t Ticks() const { return ticks; }
  double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
  int Days() const { return static_cast<int>(ticks / TicksPerDay); }
  int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
  int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
  int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
  int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks + o.ticks); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks - o.ticks); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  std::int64_t ticks = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A moment: ticks since 0001-01-01 plus whether they count local wall-clock time, UTC, or are
// unspecified. Valid years are 1 to 9999. Comparisons and subtraction look at the ticks only,
// as callers compare moments of the same kind; arithmetic that leaves the range is clamped to it
// with a warning. Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime.
class DateTime {
 public:
  static constexpr std::int64_t MinTicks = 0;
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Ticks outside the valid range are clamped to it.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Fields out of range (month 13, 30 February) log an error and give 0001-01-01.
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // nullopt when a field is out of range.
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                           int minute = 0, int second = 0, int millisecond = 0,
                                           DateTimeKind kind = DateTimeKind::Unspecified);
  static std::optional<DateTime> FromTicks(std::int64_t ticks,
                                           DateTimeKind kind = DateTimeKind::Unspecified);

  // The device clock (see Clock): local and UTC.
  static DateTime Now();
  static DateTime UtcNow();

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // 0 for a month out of range

  std::int64_t Ticks() const { return ticks; }
  DateTimeKind Kind() const { return kind; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  platform::DayOfWeek DayOfWeek() const;
  int DayOfYear() const;  // 1 on 1 January
  DateTime Date() const;  // midnight of the same day, same kind
  TimeSpan TimeOfDay() const;

  DateTime AddTicks(std::int64_t delta) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;
  DateTime SpecifyKind(DateTimeKind newKind) const { return DateTime(ticks, newKind); }

  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  // Offset of the system time zone at this moment (local wall time for Local and Unspecified).
  TimeSpan UtcOffset() const;

  // The classic 64-bit form: Unspecified = ticks; Utc = ticks | 1 << 62; Local = the UTC ticks
  // with bit 63 set (so negative), UTC ticks below zero wrapping into the 62-bit field.
  std::int64_t ToBinary() const;
  // nullopt when the value names no moment in range.
  static std::optional<DateTime> FromBinary(std::int64_t data);

  // "2026-12-23T10:00:00", a fraction when there is one, then "Z" for Utc or the offset
  // ("+03:00") for Local.
  std::string ToIsoString() const;
  // Accepts "YYYY-MM-DD", optionally followed by 'T' or ' ' and "hh:mm[:ss[.fffffff]]", then
  // optionally "Z" (Utc) or an offset "+hh:mm" / "+hhmm" / "+hh" (converted to Local). Without a
  // zone the result is Unspecified.
  static std::optional<DateTime> ParseIso(std::string_view text);

  TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks - o.ticks); }
  DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
  bool operator==(const DateTime& o) const { return ticks == o.ticks; }
  std::strong_ordering operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }

 private:
  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;
};

}  // namespace platform
