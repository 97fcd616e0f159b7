#pragma once
// Lays a level container over the fine board: it moves to the board's centre on screen and
// scales so that the 1080-unit square of level space covers the board's 20 x 20 cells,
// whatever the screen's shape. Checked every frame: the board's square is measured once per
// board (its pieces turn but never move), then two points are projected; the container moves
// only when the result did.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace platform {
class Camera;
}

namespace puzzles {

class BoardFrame : public platform::Component {
 public:
  platform::Ref<platform::Camera> boardCamera;

  // The fine board's centre in the world and its side (world units), from its pieces.
  static bool FineBoardSquare(platform::Vector3& centre, float& side);
  void Fit();

 protected:
  void LateUpdate() override { Fit(); }

 private:
  const void* measuredBoard = nullptr;
  int measuredPieces = -1;
  platform::Vector3 centre;
  float side = 0.0f;
};

}  // namespace puzzles
