#pragma once
// When a mirrored figure counts as complete: of the R entries of the must-turn list r are
// turned, of the S entries of the must-stay list s are; complete when r >= floor(R / 100 x 90)
// and s <= floor(S / 100 x 30). A sequin counts as turned when its world orientation's z is
// above 0.1.
namespace puzzles {

struct SymmetryCounts {
  int R = 0, r = 0;  // must turn: entries, turned
  int S = 0, s = 0;  // must stay: entries, turned
};

bool FigureComplete(const SymmetryCounts& c);
// The fewest turned must-turn entries and the most turned must-stay entries that still pass.
int TurnedNeeded(int R);
int StrayAllowed(int S);

constexpr float kTurnedZ = 0.1f;

}  // namespace puzzles
