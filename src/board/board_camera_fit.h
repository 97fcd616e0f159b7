#pragma once
// Keeps the main camera framed on the board when the screen's aspect changes (window resize,
// rotation). Sits on the camera's object.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace board {

class Segmenting;

class BoardCameraFit : public platform::Component {
 public:
  platform::Ref<Segmenting> board;
  float fieldOfView = 30.0f;

 protected:
  void LateUpdate() override;

 private:
  float fittedAspect = 0.0f;
};

}  // namespace board
