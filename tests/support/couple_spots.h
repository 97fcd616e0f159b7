#pragma once
// Where the couple mode's spots lie on screen in a run of the real game: a first run opens the
// scene as the script's prefix does and reads the markers' places; strokes over them follow.
#include <string>
#include <vector>

namespace testsupport {

struct ScreenPoint {
  int x = 0, y = 0;
};

// The markers' centres (screen pixels, origin lower left) after `prefix` ran, in marker order.
std::vector<ScreenPoint> CoupleSpots(const std::string& prefix, const std::string& dataDir,
                                     const std::vector<std::string>& args = {});
// Upward strokes over a spot, enough to uncover it past 40 %.
std::string StrokeSpot(ScreenPoint p);

}  // namespace testsupport
