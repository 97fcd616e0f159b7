/*
 * Turns a DateTime into decimal text and back; from_chars ignores the locale and skips no spaces,
 * and the parse must consume the whole text.
 */
#include "platform/store/time_stamp_text.h"

#include <charconv>
#include <cstdint>

namespace platform {

std::string TimeStampText::Write(DateTime moment) { return std::to_string(moment.ToBinary()); }

std::optional<DateTime> TimeStampText::Read(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return DateTime::FromBinary(value);
}

}  // namespace platform
