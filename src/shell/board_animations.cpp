/*
 * Moves the shared height game.lerpAngle by a fixed fraction of its remaining distance on each
 * call and re-poses the board there; the flags that select a wave are only read.
 */
#include "shell/board_animations.h"

#include "board/sequins_controller.h"
#include "shell/game.h"

namespace shell {

void BoardAnimations::Step() {
  const BoardPoses& poses = game.Poses();
  const float height = static_cast<float>(poses.ScreenHeight());
  float& lerpAngle = game.lerpAngle;
  if (game.rotate && game.paintSide == Game::PaintSide::Second && game.menuState == Game::MenuState::Painter &&
      lerpAngle < height + 100.0f) {
    if (board::SequinsController* sc = board::SequinsController::I.Get()) sc->SetEnabled(false);
    // At height 1000 the target is 1200, so -100 moves to -35, then 26.75; steps shrink, and the
    // guard ends them past 1100.
    lerpAngle += (height + 200.0f - lerpAngle) * 0.05f;
    poses.PoseForAnimation(lerpAngle);
  }
  if (game.rotateUp && lerpAngle < height + 100.0f) {
    lerpAngle += (height + 200.0f - lerpAngle) * 0.1f;
    poses.PoseForAnimation(lerpAngle);
  }
  if (game.rotateDown && lerpAngle > -100.0f) {
    lerpAngle += (-200.0f - lerpAngle) * 0.1f;
    poses.PoseForAnimation(lerpAngle);
  }
}

}  // namespace shell
