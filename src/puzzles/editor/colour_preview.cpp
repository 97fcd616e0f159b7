#include "puzzles/editor/colour_preview.h"

#include <cmath>

namespace puzzles {

float RoundToTenth(float value) {
  // On the float's exact value, ties to even (the default rounding mode): 0.25f is a tie and
  // gives 0.2; 0.35f lies just below 0.35 and gives 0.3.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

platform::Color RoundColour(platform::Color c) {
  return {RoundToTenth(c.r), RoundToTenth(c.g), RoundToTenth(c.b), c.a};
}

bool IsBackgroundColour(platform::Color rounded) { return rounded.r > 0.9f && rounded.g > 0.9f && rounded.b > 0.9f; }

bool SequinPixel(bool secondLayer, platform::Vector2 uv, int width, int height, int& x, int& y) {
  if (secondLayer) {
    x = static_cast<int>((uv.x * 1.62f - 0.325f) * static_cast<float>(width));
    y = static_cast<int>((uv.y * 1.131f - 0.01f) * static_cast<float>(height));
  } else {
    x = static_cast<int>((uv.x * 1.62f - 0.363f) * static_cast<float>(width));
    y = static_cast<int>((uv.y * 1.131f - 0.03f) * static_cast<float>(height));
  }
  return true;
}

int ColourNumbering::AddColor(platform::Color c) {
  for (std::size_t k = 0; k < colours.size(); ++k) {
    const platform::Color& o = colours[k];
    float d = (o.r - c.r) * (o.r - c.r) + (o.g - c.g) * (o.g - c.g) + (o.b - c.b) * (o.b - c.b) + (o.a - c.a) * (o.a - c.a);
    if (d < 1e-10f) return static_cast<int>(k) + 1;
  }
  colours.push_back(c);
  return static_cast<int>(colours.size());
}

}  // namespace puzzles
