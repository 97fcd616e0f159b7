#pragma once
// The time-stamp text kept in the preference store: the decimal of DateTime::ToBinary.
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/date_time.h"

namespace platform {

// Writes a moment as the decimal text of its 64-bit binary form (a local moment gives a negative
// number) and reads it back. Text that is not exactly one decimal int64 naming a moment in range
// (empty, words, spaces, trailing junk, overflow) reads as absent.
class TimeStampText {
 public:
  static std::string Write(DateTime moment);
  static std::optional<DateTime> Read(std::string_view text);
};

}  // namespace platform
