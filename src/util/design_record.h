#pragma once
// The text record of one saved own design, kept in the preference store under the design's key:
// four comma-separated fields, no spaces, e.g. "-1,3,2,5":
//   texture name of side 0 ("-1" = none), texture name of side 1, colour index of side 0,
//   colour index of side 1.
// Texture names are resource names under "Color/" and are decimal numbers.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace util {

struct DesignRecord {
  static constexpr std::string_view kNoTexture = "-1";

  std::array<std::string, 2> textures{std::string(kNoTexture), std::string(kNoTexture)};
  std::array<int, 2> colors{0, 0};

  bool HasTexture(int side) const { return TextureNumber(side) >= 0; }
  // The texture field as an integer; -1 when it is not a number ("-1", empty or corrupt).
  int TextureNumber(int side) const;

  std::string ToText() const;
  // Nothing for a text that does not have exactly four fields, whose colour fields are not
  // decimal integers, or whose texture fields are neither "-1" nor a decimal number (a texture
  // name read back from the store must not become a resource path of its own).
  static std::optional<DesignRecord> Parse(std::string_view text);
};

}  // namespace util
