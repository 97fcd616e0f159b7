#pragma once
// The picture catalogue and the own designs list of the scene "Main": the tile grid the hard
// and easy lists share (filled from the currency store's lock catalogue and the picture names
// in assets/Data/catalogue.json), the make list with its "new design" button, and the dialog
// that sells a design back for coins.
#include <vector>

#include "platform/math/color.h"
#include "scenes/scene_kit.h"

namespace platform {
class Transform;
}
namespace shell {
class Game;
}

namespace scenes {

// The board palette of the sequin scenes (Game::colors). Own designs keep indexes into it, so
// the scene that makes them and the one that lists and plays them must share it. Index 7 is
// plain white, which shows a picture or texture as it is.
const std::vector<platform::Color>& BoardPalette();

// Call after the lists screen and the currency store are built: it fills the "Grid" children
// of the hard and make panels BuildMain made. root is the interface root the sale dialog goes
// under, above the lists.
void AddCatalogue(shell::Game& game, platform::Transform* root, const kit::Art& art);

}  // namespace scenes
