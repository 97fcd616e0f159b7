/*
 * Adds a step to the present angles in each update with a non-zero tilt; 0.5 g adds 5 degrees by
 * default.
 */
#include "bonuses/acceleration.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"

namespace bonuses {

void Acceleration::Update() {
  const float x = platform::Input::acceleration.x;
  if (x == 0.0f) return;
  platform::Vector3 e = transform->EulerAngles();
  transform->SetEulerAngles({e.x + degreesPerG * x, e.y, e.z});
}

}  // namespace bonuses
