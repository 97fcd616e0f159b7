#pragma once
// Frames the board camera on the fine board for the puzzles drawn on it: the board's square
// fills the width of the screen, or the height between the interface's bars when that is
// less, centred in the space between them, whatever the screen's shape. It takes the place
// of the default board's camera fit, which it switches off, and fits again when the
// camera's pixel size changes.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace platform {
class Camera;
}

namespace puzzles {

class FineBoardCamera : public platform::Component {
 public:
  // The interface's bars above and below the board, in reference pixels.
  float topMargin = 330.0f;
  float bottomMargin = 160.0f;
  // Room kept around the board's square, world units (the pieces' rims).
  float rim = 0.2f;

  void Fit();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  int fittedWidth = 0, fittedHeight = 0;
  const void* measuredBoard = nullptr;
  platform::Vector3 centre;
  float side = 0.0f;
};

}  // namespace puzzles
