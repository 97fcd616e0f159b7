/*
 * Converts colours between floats, bytes and hex text. Both hex directions go through Color32, so
 * text carries 8 bits per channel and values outside 0..1 are clamped when written.
 */
#include "platform/math/color.h"

#include <cstdio>

namespace platform {

namespace {

// Clamping first keeps the cast in range. For 0.5 the product is 127.5, and the tie goes to the
// even 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(math::RoundToInt(math::Clamp01(v) * 255.0f)); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color::ToColor32() const { return Color32(*this); }

bool Color::FromHex(std::string_view text, Color& out) {
  if (text.empty() || text[0] != '#') return false;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  // Alpha starts at 255, so the six-digit form comes out opaque.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  out = Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
  return true;
}

std::string Color::ToHex(bool withAlpha) const {
  Color32 c(*this);
  // Holds the longest form exactly: the hash, eight digits and the terminating zero.
  char buf[10];
  if (withAlpha) {
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  } else {
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
  }
  return buf;
}

}  // namespace platform
