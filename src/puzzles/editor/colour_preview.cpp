/*
 * Works out each layer's sampling shift as a fraction of one cell.
 */
#include "puzzles/editor/colour_preview.h"

#include <algorithm>

namespace puzzles {

std::array<cbn::SampleMapping, 2> PreviewSampling(int cols, int rows) {
  // Counts below 1 are taken as 1, which avoids dividing by zero.
  const float cu = 1.0f / static_cast<float>(std::max(1, cols)), cv = 1.0f / static_cast<float>(std::max(1, rows));
  return {cbn::SampleMapping{1.0f, 0.5f * cu, 1.0f, 0.5f * cv}, cbn::SampleMapping{1.0f, 0.0f, 1.0f, -0.0625f * cv}};
}

}  // namespace puzzles
