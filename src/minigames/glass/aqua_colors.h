#pragma once
// A colour preset of the glass game (lines or water): at least one colour.
#include <vector>

#include "platform/math/color.h"

namespace glass {

struct Aqua_Colors {
  std::vector<platform::Color> colors;
};

// Layers of the glass world: level objects and glasses block drawing, finished lines are found
// by the weld check, drops do neither.
inline constexpr int kLayerLevel = 8;
inline constexpr int kLayerCurve = 9;
inline constexpr int kLayerDrop = 10;

}  // namespace glass
