#pragma once
// The shell's per-frame board animations: the painter's turn to the second side and the rise
// and fall waves of colours by numbers. Each eases the target height lerpAngle toward 200
// pixels past an edge and stops once it is 100 pixels past it, so the wave of flipping sequins
// sweeps across the board.
namespace shell {

class Game;

class BoardAnimations {
 public:
  explicit BoardAnimations(Game& game) : game(game) {}
  // One frame, in order: painter turn, rise, fall.
  void Step();

 private:
  Game& game;
};

}  // namespace shell
