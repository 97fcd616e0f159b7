/*
 * Converts between the fixed 29-character HTTP date form and a UTC DateTime. Parsing narrows down
 * in stages: the length, the separators, the single fields, then the calendar, and a failure at
 * any stage gives nullopt. Both directions share the two name tables, so the order of their
 * entries has to agree with the numbering DateTime uses.
 */
#include "platform/web/http_date.h"

#include <array>
#include <cstdio>

namespace platform {

namespace {

// Indexed by DayOfWeek() cast to int, so Sunday has to stay at 0.
constexpr std::array<std::string_view, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Counts from 0 while DateTime counts months from 1: "Nov" is index 10 and month 11, hence the + 1
// when reading and the - 1 when writing.
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Exactly count decimal digits at text[at].
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  // Bounds are not checked here: the caller makes sure that at + count lies within the text. A
  // sign or a space fails like a letter does.
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

template <std::size_t N>
std::optional<int> NameIndex(const std::array<std::string_view, N>& names, std::string_view word) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == word) return static_cast<int>(i);
  return std::nullopt;
}

}  // namespace

std::optional<DateTime> ParseHttpDate(std::string_view text) {
  // "ddd, dd MMM yyyy HH:mm:ss GMT"
  //  0123456789012345678901234567 8
  constexpr std::string_view kForm = "ddd, dd MMM yyyy HH:mm:ss GMT";
  // Has to come first, because the indexing below relies on this exact length.
  if (text.size() != kForm.size()) return std::nullopt;
  if (text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' || text[19] != ':' ||
      text[22] != ':' || text.substr(25) != " GMT")
    return std::nullopt;
  std::optional<int> dayName = NameIndex(kDays, text.substr(0, 3));
  std::optional<int> month = NameIndex(kMonths, text.substr(8, 3));
  std::optional<int> day = Digits(text, 5, 2);
  std::optional<int> year = Digits(text, 12, 4);
  std::optional<int> hour = Digits(text, 17, 2);
  std::optional<int> minute = Digits(text, 20, 2);
  std::optional<int> second = Digits(text, 23, 2);
  if (!dayName || !month || !day || !year || !hour || !minute || !second) return std::nullopt;
  std::optional<DateTime> moment =
      DateTime::FromParts(*year, *month + 1, *day, *hour, *minute, *second, 0, DateTimeKind::Utc);
  if (!moment) return std::nullopt;
  // The date alone settles the weekday, so a text that names another day contradicts itself.
  if (static_cast<int>(moment->DayOfWeek()) != *dayName) return std::nullopt;
  return moment;
}

std::string FormatHttpDate(DateTime utc) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT",
                kDays[static_cast<int>(utc.DayOfWeek())].data(), utc.Day(), kMonths[utc.Month() - 1].data(),
                utc.Year(), utc.Hour(), utc.Minute(), utc.Second());
  return buffer;
}

}  // namespace platform
