#pragma once
// The small widgets that make the menus of "Main" feel alive: the Play button's bounce and
// glow, the games tab's pulse until it is first opened, the "new" badge of a new game, the tilt
// sparkle that changes on a tap, the store link, and the bonus panel with its opener.
#include "scenes/scene_kit.h"

namespace shell {
class Game;
}

namespace scenes {

// After every screen of "Main" is built.
void AddMenuWidgets(shell::Game& game, platform::Transform* root, const kit::Art& art);
// A one-time "new" badge at the top right of a tile, gone for good once the tile is pressed.
void AddNewBadge(platform::Widget* tile, const char* prefPrefix);
// A soft light behind a widget that pulses for ever.
platform::GameObject* AddPulse(platform::Widget* over, platform::Color color, float duration);

}  // namespace scenes
