#pragma once
// Keeps a particle effect moving while the game is paused: with the time scale near 0 the
// particle system is advanced by the frame's real time. It also puts the particles in front of
// what they decorate (sortingOrder).
#include "platform/core/component.h"

namespace widgets {

class ParticleNoTimeScale : public platform::Component {
 public:
  int sortingOrder = 1;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace widgets
