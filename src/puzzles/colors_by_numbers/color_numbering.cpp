/*
 * Turns pixel colours into palette numbers and picture coordinates by plain arithmetic. A caller
 * rounds a pixel, leaves out the nearly white ones and adds the rest to the numbering. That keeps
 * two parallel lists, where a colour and its count of uncoloured sequins share one position, so
 * both must grow and be cleared together.
 */
#include "puzzles/colors_by_numbers/color_numbering.h"

#include <algorithm>
#include <cmath>

namespace cbn {

using platform::Color;

namespace {

float RoundTenth(float value) {
  // nearbyint follows the default rounding mode: to nearest, ties to even.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

int Sample(float t, float scale, float offset, int size) {
  if (size <= 0) return 0;
  // Tested before the cast, since turning NaN or infinity into an integer is undefined. t = 0.5,
  // scale 1, offset 0.0625 and size 10 give 4.375, so pixel 4.
  double p = (static_cast<double>(t) * scale - offset) * size;
  if (!std::isfinite(p)) return 0;
  long long i = static_cast<long long>(p);  // toward zero
  return static_cast<int>(std::clamp<long long>(i, 0, size - 1));
}

}  // namespace

Color RoundColor(Color c) { return {RoundTenth(c.r), RoundTenth(c.g), RoundTenth(c.b), c.a}; }

bool IsBackground(Color rounded) { return rounded.r > 0.9f && rounded.g > 0.9f && rounded.b > 0.9f; }

bool SameColor(Color a, Color b) {
  double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  // Rounded channels that differ do so by about 0.1, or 0.01 squared, so this limit absorbs float
  // noise alone.
  return dr * dr + dg * dg + db * db + da * da < 1e-10;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color ContrastInk(Color background) {
  float luma = 0.299f * background.r + 0.587f * background.g + 0.114f * background.b;
  return luma > 0.5f ? Color(0.0f, 0.0f, 0.0f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 1.0f);
}

int SampleMapping::X(float u, int width) const { return Sample(u, uScale, uOffset, width); }
int SampleMapping::Y(float v, int height) const { return Sample(v, vScale, vOffset, height); }

int Numbering::Add(Color rounded, bool& isNew) {
  for (std::size_t k = 0; k < colors.size(); ++k) {
    if (SameColor(colors[k], rounded)) {
      ++countNumbers[k];
      isNew = false;
      return static_cast<int>(k) + 1;
    }
  }
  colors.push_back(rounded);
  countNumbers.push_back(1);
  isNew = true;
  return static_cast<int>(colors.size());
}

void Numbering::Clear() {
  colors.clear();
  countNumbers.clear();
}

int Percent(int coloured, int total) {
  if (total <= 0) return 0;
  return static_cast<int>(static_cast<double>(coloured) / (static_cast<double>(total) * 0.01));
}

}  // namespace cbn
