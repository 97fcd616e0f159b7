#pragma once
// Colours: Color (linear floats 0..1, for maths and shaders) and Color32 (bytes, for pixels).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/mathf.h"
#include "platform/math/vector4.h"

namespace platform {

struct Color32;

// RGBA floats, nominally 0..1 (arithmetic may leave the range); alpha defaults to opaque.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  explicit Color(Color32 c);

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  // A warm yellow (green 235/255, blue 4/255) reads better on screen than pure (1, 1, 0).
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color Cyan() { return {0, 1, 1, 1}; }
  static constexpr Color Magenta() { return {1, 0, 1, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Grey() { return Gray(); }

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  // Within 1e-5 as a 4D point, like the vectors.
  constexpr bool operator==(Color o) const { return ToVector4() == o.ToVector4(); }
  constexpr bool Equals(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Perceived brightness (Rec. 601 weights).
  constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
  Color32 ToColor32() const;

  static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
  static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, math::Clamp01(t)); }

  // Parses "#RRGGBB" or "#RRGGBBAA" (hex digits in either case). On failure returns false and
  // leaves out untouched; the caller knows the context to log.
  static bool FromHex(std::string_view text, Color& out);
  // "#RRGGBBAA", or "#RRGGBB" without alpha.
  std::string ToHex(bool withAlpha = true) const;
};

constexpr Color operator*(float s, Color c) { return c * s; }

// RGBA bytes; alpha defaults to opaque. Converting from Color clamps and rounds to nearest.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
      : r(r_), g(g_), b(b_), a(a_) {}
  explicit Color32(Color c);

  Color ToColor() const { return Color(*this); }
  constexpr bool operator==(const Color32& o) const = default;
};

}  // namespace platform
