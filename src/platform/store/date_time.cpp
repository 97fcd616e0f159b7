/*
 * Implements calendar moments and time spans as 64-bit counts of ticks, ten million to the second,
 * with moments counted from 0001-01-01. Calendar fields are not stored: they are worked out from
 * the ticks through a day number, and dates given as parts go the opposite way. The kind says
 * whether the ticks are UTC, local or unspecified, and conversions between them ask the C library
 * for the zone's offset at that moment. Binary and ISO text forms are built on the same helpers.
 * Constructors clamp or log bad input, while the From and Parse functions of DateTime return
 * nullopt.
 */
#include "platform/store/date_time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/core/log.h"
#include "platform/store/clock.h"

namespace platform {
namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
// Layout of a ToBinary value: bit 63 marks Local, bit 62 marks Utc, both clear means Unspecified,
// and the low 62 bits hold the ticks.
constexpr std::uint64_t kLocalMask = 0x8000'0000'0000'0000ull;
constexpr std::uint64_t kUtcMask = 0x4000'0000'0000'0000ull;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
// 2^62, one more than the tick field can hold; negative UTC ticks are wrapped by adding it.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;
// Days from 1970-01-01 back to 0001-01-01.
constexpr std::int64_t kEpochDays = 719'162;

// Plain division rounds towards zero, which would put moments before 1970 into the wrong second:
// -15 / 10 is -1, but the floor is -2.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day comes last, where it shifts no other month.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // The 153/5 term gives the days before a month counted from March: 0 for March, 31 for April, 61
  // for May, 92 for June.
  const unsigned doy = (153 * static_cast<unsigned>(m > 2 ? m - 3 : m + 9) + 2) / 5 +
                       static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  int year = 1;
  int month = 1;
  int day = 1;
};

// Inverse of DaysFromCivil. Day 11016 becomes 730484 after the shift, which is era 4, day 146096
// of that era, year 399 and day 365 of the March year. That yields month index 11, so February,
// and day 365 - 337 + 1 = 29. The year is 399 + 1600 + 1, giving 2000-02-29.
Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365; the last term keeps the final day of a
  // 400-year era in year 399 instead of 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

// Plain division is enough here because the ticks of a DateTime are never negative.
Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / kTicksPerDay - kEpochDays); }

std::int64_t Clamp(std::int64_t t) {
  return t < DateTime::MinTicks ? DateTime::MinTicks : t > DateTime::MaxTicks ? DateTime::MaxTicks : t;
}

// Rounds to the nearest tick. The limits sit just below 2^63, about 9.22e18, because casting a
// double outside the integer's range is undefined; infinities end at the limits too, and NaN
// counts as zero.
std::int64_t SaturatingTicks(double value, double ticksPerUnit) {
  double t = std::round(value * ticksPerUnit);
  if (std::isnan(t)) return 0;
  if (t >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (t <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(t);
}

// Offset of the system time zone, in ticks, at a UTC moment. Works for any year the C library's
// 64-bit time_t covers (all of 1..9999 with glibc); moments it cannot convert count as UTC.
std::int64_t OffsetAtUtc(std::int64_t utcTicks) {
  std::time_t t = static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, kTicksPerSecond));
  std::tm out{};
  if (!localtime_r(&t, &out)) return 0;
  return static_cast<std::int64_t>(out.tm_gmtoff) * kTicksPerSecond;
}

// UTC ticks of a local wall-clock time (unclamped). An ambiguous time (clocks turned back)
// resolves to one of its two moments; a time skipped by clocks turned forward is read with the
// offset from before the jump, so it lands after the jump.
std::int64_t LocalToUtc(std::int64_t localTicks) {
  // The offset depends on the UTC moment, which is what is being sought, so the local time first
  // stands in for it and the guess is then corrected.
  const std::int64_t o1 = OffsetAtUtc(localTicks);
  const std::int64_t u1 = localTicks - o1;
  const std::int64_t o2 = OffsetAtUtc(u1);
  if (o2 == o1) return u1;
  const std::int64_t u2 = localTicks - o2;
  const std::int64_t o3 = OffsetAtUtc(u2);
  if (o3 == o2) return u2;
  // Reached for a skipped time. Say clocks go from +1 to +2 at 01:00 UTC and the input is 02:30:
  // the offsets found are +2, +1, +2, so neither guess confirms itself. The smaller one, +1, gives
  // 01:30 UTC, which is 03:30 local.
  return localTicks - std::min(o2, o3);
}

// The month is tested before DaysInMonth uses it. A second of 60 is refused, so leap seconds
// cannot be expressed.
bool ValidParts(int year, int month, int day, int hour, int minute, int second, int ms) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
         minute < 60 && second >= 0 && second < 60 && ms >= 0 && ms < 1000;
}

// Does no checking itself; callers run ValidParts first.
std::int64_t TicksOfParts(int year, int month, int day, int hour, int minute, int second, int ms) {
  const std::int64_t days = DaysFromCivil(year, month, day) + kEpochDays;
  return days * kTicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
         second * kTicksPerSecond + ms * TimeSpan::TicksPerMillisecond;
}

// For constructors, which cannot return a failure: bad parts give tick 0, the start of 0001-01-01.
// FromParts is the way to detect them without a log line.
std::int64_t TicksOrLog(int year, int month, int day, int hour, int minute, int second, int ms) {
  if (ValidParts(year, month, day, hour, minute, second, ms))
    return TicksOfParts(year, month, day, hour, minute, second, ms);
  char text[96];
  std::snprintf(text, sizeof text, "DateTime: invalid date %04d-%02d-%02d %02d:%02d:%02d.%03d", year,
                month, day, hour, minute, second, ms);
  Log::Error(text);
  return 0;
}

// A tiny left-to-right reader for ISO-8601 text.
struct Reader {
  std::string_view s;
  std::size_t i = 0;

  bool AtEnd() const { return i >= s.size(); }
  bool Peek(char c) const { return i < s.size() && s[i] == c; }
  bool Eat(char c) {
    if (!Peek(c)) return false;
    ++i;
    return true;
  }
  // Needs exactly the given number of digits, without sign or spaces. After a failure the position
  // may already have moved, so the caller has to give up on the text.
  bool Number(int digits, int& out) {
    out = 0;
    for (int k = 0; k < digits; ++k, ++i) {
      if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
      out = out * 10 + (s[i] - '0');
    }
    return true;
  }
};

}  // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
            seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan(SaturatingTicks(seconds, TicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return TimeSpan(SaturatingTicks(ms, TicksPerMillisecond)); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return TimeSpan(SaturatingTicks(minutes, TicksPerMinute)); }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan(SaturatingTicks(hours, TicksPerHour)); }
TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(SaturatingTicks(days, TicksPerDay)); }

// Clamps without a log line; FromTicks refuses such values and AddTicks warns about them.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks(Clamp(ticks)), kind(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks(TicksOrLog(year, month, day, hour, minute, second, millisecond)), kind(kind) {}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, int millisecond, DateTimeKind kind) {
  if (!ValidParts(year, month, day, hour, minute, second, millisecond)) return std::nullopt;
  return DateTime(TicksOfParts(year, month, day, hour, minute, second, millisecond), kind);
}

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
  // Checked before constructing, since the constructor would clamp the value and hide the error.
  if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
  return DateTime(ticks, kind);
}

DateTime DateTime::Now() { return Clock::Now(); }
DateTime DateTime::UtcNow() { return Clock::UtcNow(); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Zero for a bad month means that no day passes the check in ValidParts.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const { return CivilOf(ticks).year; }
int DateTime::Month() const { return CivilOf(ticks).month; }
int DateTime::Day() const { return CivilOf(ticks).day; }
// Total hours since the start, reduced to the hour of the day; the smaller units below work the
// same way.
int DateTime::Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000); }

// Day 0 gives 1, so the cast relies on the enum numbering Monday as 1 and Sunday as 0.
platform::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<platform::DayOfWeek>((ticks / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
  const std::int64_t days = ticks / kTicksPerDay;
  const int year = CivilFromDays(days - kEpochDays).year;
  // Counts from 1: February 1 is 31 days after January 1 and gives 32.
  return static_cast<int>(days - (DaysFromCivil(year, 1, 1) + kEpochDays)) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks - ticks % kTicksPerDay, kind); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks % kTicksPerDay); }

DateTime DateTime::AddTicks(std::int64_t delta) const {
  std::int64_t result = 0;
  // The sum itself can overflow, as the delta may be a saturated value. The sign of the delta then
  // picks the end to clamp to.
  if (__builtin_add_overflow(ticks, delta, &result) || result < MinTicks || result > MaxTicks) {
    Log::Warning("DateTime: result out of range (years 1 to 9999), clamped");
    return DateTime(delta < 0 ? MinTicks : MaxTicks, kind);
  }
  return DateTime(result, kind);
}

// These add plain ticks and keep the kind, so on a local moment they move the wall-clock reading
// and take no account of a change of offset in between.
DateTime DateTime::AddMilliseconds(double ms) const { return AddTicks(SaturatingTicks(ms, TimeSpan::TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(SaturatingTicks(seconds, kTicksPerSecond)); }
DateTime DateTime::AddMinutes(double minutes) const { return AddTicks(SaturatingTicks(minutes, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double hours) const { return AddTicks(SaturatingTicks(hours, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double days) const { return AddTicks(SaturatingTicks(days, kTicksPerDay)); }

DateTime DateTime::ToUniversalTime() const {
  // An Unspecified moment is read as local time here, but as UTC in ToLocalTime, so converting one
  // there and back need not return the same ticks.
  if (kind == DateTimeKind::Utc) return *this;
  return DateTime(LocalToUtc(ticks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind == DateTimeKind::Local) return *this;
  // The ticks are taken as UTC, also for Unspecified; the constructor clamps a sum that leaves the
  // range.
  return DateTime(ticks + OffsetAtUtc(ticks), DateTimeKind::Local);
}

TimeSpan DateTime::UtcOffset() const {
  if (kind == DateTimeKind::Utc) return TimeSpan(OffsetAtUtc(ticks));
  // Goes through LocalToUtc because the offset must be looked up at the UTC moment, not at the
  // local reading.
  return TimeSpan(ticks - LocalToUtc(ticks));
}

// A local moment is stored as its UTC ticks, so reading it in another time zone still gives the
// same instant.
std::int64_t DateTime::ToBinary() const {
  switch (kind) {
    case DateTimeKind::Utc:
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kUtcMask);
    case DateTimeKind::Local: {
      std::int64_t utc = LocalToUtc(ticks);
      // A local time early on 0001-01-01 east of Greenwich lies before tick 0 in UTC. Wrapping -1
      // to 2^62 - 1 keeps the sign bits out of the two kind bits.
      if (utc < 0) utc += kTicksCeiling;
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalMask);
    }
    default:
      return ticks;
  }
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t data) {
  const auto bits = static_cast<std::uint64_t>(data);
  if (bits & kLocalMask) {
    auto utc = static_cast<std::int64_t>(bits & kTicksMask);
    // UTC ticks below zero (a local moment just after 0001-01-01 east of Greenwich) were wrapped.
    if (utc > kTicksCeiling - kTicksPerDay) utc -= kTicksCeiling;
    const std::int64_t offset = OffsetAtUtc(Clamp(utc));
    std::int64_t local = utc + offset;
    // Happens when the reading zone lies further west than the writing one. 01:00 on the first day
    // saved at +2 is -1 hour in UTC; read at +0 it becomes 23:00 of that day instead of failing.
    if (local < 0) local += kTicksPerDay;
    return FromTicks(local, DateTimeKind::Local);
  }
  return FromTicks(static_cast<std::int64_t>(bits & kTicksMask),
                   (bits & kUtcMask) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToIsoString() const {
  const Civil c = CivilOf(ticks);
  char text[64];
  int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day,
                        Hour(), Minute(), Second());
  std::string out(text, static_cast<std::size_t>(n));
  // Half a second is 5,000,000 ticks, printed as ".5000000" and cut to ".5". The trimming loop
  // ends because the fraction is not zero.
  if (auto fraction = static_cast<int>(ticks % kTicksPerSecond); fraction != 0) {
    std::snprintf(text, sizeof text, ".%07d", fraction);
    std::string digits(text);
    while (digits.back() == '0') digits.pop_back();
    out += digits;
  }
  if (kind == DateTimeKind::Utc) {
    out += 'Z';
  } else if (kind == DateTimeKind::Local) {
    const std::int64_t minutes = UtcOffset().Ticks() / TimeSpan::TicksPerMinute;
    // The sign is printed separately, so hours and minutes come from the absolute value: -210
    // minutes gives "-03:30".
    const std::int64_t a = minutes < 0 ? -minutes : minutes;
    std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', static_cast<int>(a / 60),
                  static_cast<int>(a % 60));
    out += text;
  }
  return out;
}

// Time, seconds, fraction and zone may be left out, but any text left over makes the whole parse
// fail. Without a zone the result is Unspecified.
std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  Reader r{text};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!r.Number(4, year) || !r.Eat('-') || !r.Number(2, month) || !r.Eat('-') || !r.Number(2, day))
    return std::nullopt;
  std::int64_t fraction = 0;
  if (r.Eat('T') || r.Eat(' ')) {
    if (!r.Number(2, hour) || !r.Eat(':') || !r.Number(2, minute)) return std::nullopt;
    if (r.Eat(':')) {
      if (!r.Number(2, second)) return std::nullopt;
      if (r.Eat('.') || r.Eat(',')) {
        int digits = 0;
        std::int64_t scale = kTicksPerSecond;
        while (!r.AtEnd() && r.s[r.i] >= '0' && r.s[r.i] <= '9') {
          // Digits past the seventh are finer than a tick: read and dropped.
          if (scale > 1) {
            scale /= 10;
            // Each digit counts a tenth of the one before: ".25" adds 2 * 1,000,000 and 5 *
            // 100,000, so 2,500,000 ticks.
            fraction += (r.s[r.i] - '0') * scale;
          }
          ++r.i;
          ++digits;
        }
        if (digits == 0) return std::nullopt;
      }
    }
  }
  auto base = FromParts(year, month, day, hour, minute, second);
  if (!base) return std::nullopt;
  const std::int64_t ticks = base->Ticks() + fraction;
  if (r.AtEnd()) return DateTime(ticks, DateTimeKind::Unspecified);
  if (r.Eat('Z')) {
    if (!r.AtEnd()) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc);
  }
  // The sign is noted before Eat consumes it.
  const bool minus = r.Peek('-');
  if (!r.Eat('+') && !r.Eat('-')) return std::nullopt;
  int offsetHours = 0, offsetMinutes = 0;
  if (!r.Number(2, offsetHours)) return std::nullopt;
  if (!r.AtEnd()) {
    // The colon is optional, so "+05", "+0530" and "+05:30" are all accepted.
    r.Eat(':');
    if (!r.Number(2, offsetMinutes)) return std::nullopt;
  }
  if (!r.AtEnd() || offsetHours > 14 || offsetMinutes > 59) return std::nullopt;
  // The offset is how far the text's zone is ahead of UTC, so it is subtracted: 12:00+02:00 is
  // 10:00 UTC.
  const std::int64_t offset = (offsetHours * 60 + offsetMinutes) * TimeSpan::TicksPerMinute * (minus ? -1 : 1);
  auto utc = FromTicks(ticks - offset, DateTimeKind::Utc);
  if (!utc) return std::nullopt;
  // The result is in this machine's zone; the offset written in the text is not kept.
  return utc->ToLocalTime();
}

}  // namespace platform
