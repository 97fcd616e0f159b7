#pragma once
// A decoration that turns with the device's sideways tilt: each frame its world x angle grows by
// 10 degrees per g of sideways acceleration, keeping its y and z angles.
#include "platform/core/component.h"

namespace bonuses {

class Acceleration : public platform::Component {
 public:
  float degreesPerG = 10.0f;

 protected:
  void Update() override;
};

}  // namespace bonuses
