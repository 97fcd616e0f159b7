#pragma once
// What a collision callback receives: the other collider and the contact points, seen from the
// receiving collider.
#include <vector>

#include "platform/math/vector3.h"

namespace platform {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;            // from the other collider towards this one
  float separation = 0.0f;   // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Collider* thisCollider = nullptr;  // the receiver's own collider in this pair
  Rigidbody* rigidbody = nullptr;    // the other collider's body, if any
  GameObject* gameObject = nullptr;  // the other collider's object
  Transform* transform = nullptr;
  std::vector<ContactPoint> contacts;  // empty on exit
  Vector3 relativeVelocity;  // the other's velocity minus this one's, before the step
  Vector3 impulse;           // total impulse the solver applied to this side in the step
};

}  // namespace platform
