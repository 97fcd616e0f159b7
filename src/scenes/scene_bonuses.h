#pragma once
// The in-play bonuses of the scene "Main": the coin doubler's offer and countdown on the play
// screen, currency pickups over the board during free play, the bonus star with its timed
// offer and the shell's bonus icons, and the title's tilt decoration.
#include "scenes/scene_kit.h"

namespace shell {
class Game;
}

namespace scenes {

// After the play screen and the title are built.
void AddBonuses(shell::Game& game, const kit::Art& art);

}  // namespace scenes
