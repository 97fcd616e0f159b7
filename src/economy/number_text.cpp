/*
 * Formats numbers as short text for labels.
 */
#include "economy/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace economy {

std::string MarkedNumber(char mark, long long value) {
  std::string text(1, mark);
  text += std::to_string(value);
  return text;
}

std::string FloatText(float value) {
  // to_chars picks the shorter form, so 100000 would come out as "1e+05"; this branch prints
  // "100000" instead. Infinity and NaN fall through to to_chars.
  if (std::isfinite(value) && std::fabs(value) < 1e9f && value == std::trunc(value)) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    return buffer;
  }
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace economy
