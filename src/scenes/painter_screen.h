#pragma once
// The painter screen of the scene "Main": the canvas over the board, the palette, the brush
// size slider, undo, clear, the reference picture slides and the next / done button.
#include "platform/core/component.h"
#include "scenes/scene_kit.h"
#include "shell/game.h"

namespace scenes {

// Canvas size: the shape of the default board's picture (height / width 1.8).
inline constexpr int kCanvasWidth = 560;
inline constexpr int kCanvasHeight = 1008;

// Keeps a bar tied to the bottom edge above the advert banner while one shows.
class BarAboveBanner : public platform::Component {
 public:
  float margin = 0.0f;  // reference pixels between the edge (or the banner) and the bar

 protected:
  void LateUpdate() override;

 private:
  float applied = -1.0f;
};

void AddPainter(shell::Game& game, platform::Transform* root, const kit::Art& art);
// The save button of a finished painting or photo on the board: the board (without the
// interface) as a PNG in the player's pictures folder, and a short note that says where.
void AddSaveBoardPicture(shell::Game& game, platform::Transform* root, const kit::Art& art);
// The painter and photo entries of the own-designs list, under the new-design button; returns
// the height they take.
float AddCreativeEntries(shell::Game& game, platform::Transform* makePanel, float top, const kit::Art& art);

}  // namespace scenes
