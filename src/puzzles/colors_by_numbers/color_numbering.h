#pragma once
// How a source picture becomes numbered colours: each sequin's pixel is rounded to one decimal
// per channel; nearly white pixels are background; every other rounded colour gets a number,
// 1, 2, 3 ... in the order the colours are first met. Plain values, no engine objects, so the
// mode, the photo path and the benchmarks share exactly one rule.
#include <cstddef>
#include <vector>

#include "platform/math/color.h"

namespace cbn {

// Red, green and blue rounded to one decimal place, ties to even (0.25 gives 0.2, 0.96 gives
// 1); alpha unchanged.
platform::Color RoundColor(platform::Color c);
// All three rounded channels above 0.9.
bool IsBackground(platform::Color rounded);
// Squared distance over red, green, blue and alpha below 1e-10.
bool SameColor(platform::Color a, platform::Color b);
// Channel-wise product (the painted colour is target x multiplier).
platform::Color Multiply(platform::Color a, platform::Color b);
// Black or white, whichever reads better on `background` (numbers on any face colour).
platform::Color ContrastInk(platform::Color background);

// Where a sequin reads the source picture: x = trunc((u * uScale - uOffset) * width), y the
// same with v, clamped to the picture. (u, v) is the upper-right corner of the sequin's picture
// cell; the offsets move the sample to the middle of what the sequin's face shows.
struct SampleMapping {
  float uScale = 1.0f, uOffset = 0.0f, vScale = 1.0f, vOffset = 0.0f;
  int X(float u, int width) const;
  int Y(float v, int height) const;
};

class Numbering {
 public:
  // The number (1-based) of a rounded colour, made when the colour is new. Counts one more
  // uncoloured sequin for it.
  int Add(platform::Color rounded, bool& isNew);
  void Clear();

  int Count() const { return static_cast<int>(colors.size()); }
  // Colour of number k at k - 1.
  const std::vector<platform::Color>& Colors() const { return colors; }
  // Uncoloured sequins of number k at k - 1.
  std::vector<int>& Remaining() { return countNumbers; }
  const std::vector<int>& Remaining() const { return countNumbers; }

 private:
  std::vector<platform::Color> colors;
  std::vector<int> countNumbers;
};

// Percent of `coloured` out of `total`, integer part: 37 of 200 is 18. 0 when total is 0.
int Percent(int coloured, int total);

}  // namespace cbn
