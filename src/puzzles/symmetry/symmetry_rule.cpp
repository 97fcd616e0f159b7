#include "puzzles/symmetry/symmetry_rule.h"

#include <cmath>

namespace puzzles {

// Single-precision division, then rounded down, as stored levels were tuned with.
int TurnedNeeded(int R) { return static_cast<int>(std::floor(static_cast<float>(R) / 100.0f * 90.0f)); }
int StrayAllowed(int S) { return static_cast<int>(std::floor(static_cast<float>(S) / 100.0f * 30.0f)); }

bool FigureComplete(const SymmetryCounts& c) { return c.r >= TurnedNeeded(c.R) && c.s <= StrayAllowed(c.S); }

}  // namespace puzzles
