#pragma once
// The painter screen of the scene "Main": the canvas over the board, the palette, the brush
// size slider, undo, clear, the reference picture slides and the next / done button.
#include "scenes/scene_kit.h"
#include "shell/game.h"

namespace scenes {

// Canvas size: the shape of the default board's picture (height / width 1.8).
inline constexpr int kCanvasWidth = 560;
inline constexpr int kCanvasHeight = 1008;

void AddPainter(shell::Game& game, platform::Transform* root, const kit::Art& art);
// The painter and photo entries of the own-designs list, under the new-design button; returns
// the height they take.
float AddCreativeEntries(shell::Game& game, platform::Transform* makePanel, float top, const kit::Art& art);

}  // namespace scenes
