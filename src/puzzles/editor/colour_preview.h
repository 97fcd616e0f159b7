#pragma once
// Where the editor's colours-by-numbers preview reads the picture: exactly where the mode
// itself reads it for each of the default board's two layers (first layer: the middle of the
// sequin's cell; second layer, set half a cell right and about half a cell up: its own
// position), so that the preview numbers the colours as the game will. Rounding, the white
// test and the numbering are the mode's own (puzzles/colors_by_numbers/color_numbering.h).
#include <array>

#include "puzzles/colors_by_numbers/color_numbering.h"

namespace puzzles {

// [0] for the "Sequin" layer, [1] for "Sequin 1", on a board of cols x rows cells.
std::array<cbn::SampleMapping, 2> PreviewSampling(int cols, int rows);

}  // namespace puzzles
