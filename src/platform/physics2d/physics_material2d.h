#pragma once
// Surface of a 2D collider: how much it grips and how much it bounces. Where two colliders
// touch, the frictions mix as their geometric mean and the larger bounciness wins.
namespace platform {

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;  // 0: no bounce, 1: elastic
};

}  // namespace platform
