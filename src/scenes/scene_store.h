#pragma once
// The currency store in the scene "Main": the store with its dialogs, the balances on the play
// screen (coins earned by stroking count up in "Game/Balance/CurrencyLabel"), the free chest and
// the video reward button in the mode lists header, and the catalogue's locked picture tile.
#include "scenes/scene_kit.h"

namespace platform {
class Transform;
}
namespace shell {
class Game;
}

namespace scenes {

// Call once the shell's screens are built (after the back button): it looks up the play
// screen's balance label, the lists header and the hard grid that BuildMain made. root is the
// interface root the dialogs go under, above every screen.
void AddStore(shell::Game& game, platform::Transform* root, const kit::Art& art);

}  // namespace scenes
