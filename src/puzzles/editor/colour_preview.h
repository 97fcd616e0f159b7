#pragma once
// The colours-by-numbers reading of a picture, as the editor's preview does it: where on the
// source picture a sequin of the default board looks, the rounding of its colour to one
// decimal, the white test, and the numbering of the colours in first-met order.
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace platform {
class Texture2D;
}

namespace puzzles {

// One channel to one decimal, ties to even (0.25 -> 0.2, 0.96 -> 1).
float RoundToTenth(float value);
// Red, green and blue rounded; alpha kept.
platform::Color RoundColour(platform::Color c);
// White: every rounded channel above 0.9.
bool IsBackgroundColour(platform::Color rounded);
// The picture pixel a sequin reads: layer "Sequin" or "Sequin 1" (its face material's name),
// (u, v) its uv entry 3. False for another layer.
bool SequinPixel(bool secondLayer, platform::Vector2 uv, int width, int height, int& x, int& y);

// Numbers colours as they come: the same colour (squared distance over r, g, b, a below
// 1e-10) keeps its number, a new one takes the next. Numbers start at 1.
class ColourNumbering {
 public:
  void Clear() { colours.clear(); }
  int AddColor(platform::Color c);
  const std::vector<platform::Color>& Colours() const { return colours; }

 private:
  std::vector<platform::Color> colours;
};

}  // namespace puzzles
