#pragma once
// The photo screen of the scene "Main": the live camera picture over the whole screen, the
// shutter, the switch-camera / retake button, the use-the-photo button, and a note when the
// camera cannot be used.
#include "scenes/scene_kit.h"
#include "shell/game.h"

namespace scenes {

void AddPhoto(shell::Game& game, platform::Transform* root, const kit::Art& art);

}  // namespace scenes
