/*
 * Converts a design record to and from its text form. Parse and TextureNumber share the strict
 * number check in ParseInt: a bad field makes Parse refuse the whole record, while TextureNumber
 * falls back to -1.
 */
#include "util/design_record.h"

#include <charconv>
#include <vector>

namespace util {
namespace {

// Takes the whole text or fails: "12" and "-1" pass, while "12a", " 5", "+5" and a number too
// large for int do not.
bool ParseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int DesignRecord::TextureNumber(int side) const {
  if (side < 0 || side > 1) return -1;
  int number = -1;
  if (!ParseInt(textures[static_cast<std::size_t>(side)], number) || number < 0) return -1;
  return number;
}

std::string DesignRecord::ToText() const {
  return textures[0] + "," + textures[1] + "," + std::to_string(colors[0]) + "," + std::to_string(colors[1]);
}

std::optional<DesignRecord> DesignRecord::Parse(std::string_view text) {
  std::vector<std::string_view> fields;
  // "-1,3,2,5" splits into four fields; a trailing comma would add an empty fifth, and the count
  // check refuses that.
  for (std::size_t start = 0;;) {
    std::size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (fields.size() != 4) return std::nullopt;
  DesignRecord record;
  for (int side = 0; side < 2; ++side) {
    int number = 0;
    if (!ParseInt(fields[static_cast<std::size_t>(side)], number)) return std::nullopt;
    // Keeps the text, not the parsed number, so a name such as "03" does not lose its zero.
    record.textures[static_cast<std::size_t>(side)] = std::string(fields[static_cast<std::size_t>(side)]);
    if (!ParseInt(fields[static_cast<std::size_t>(side) + 2], record.colors[static_cast<std::size_t>(side)]))
      return std::nullopt;
  }
  return record;
}

}  // namespace util
