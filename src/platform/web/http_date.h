#pragma once
// The moment of an HTTP "date" header: "Sun, 06 Nov 1994 08:49:37 GMT", read strictly in the
// classic locale. Anything else (another form, a day name that does not match the date, a
// field out of range, trailing text) reads as absent, so a broken header never becomes a
// plausible moment.
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/date_time.h"

namespace platform {

// The moment as UTC, or nullopt when the text is not in that exact form.
std::optional<DateTime> ParseHttpDate(std::string_view text);
// The same form written out (for servers in tests and tools).
std::string FormatHttpDate(DateTime utc);

}  // namespace platform
