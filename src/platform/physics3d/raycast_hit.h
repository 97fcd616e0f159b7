#pragma once
// One result of a ray or sphere cast.
#include "platform/math/vector3.h"

namespace platform {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct RaycastHit {
  Vector3 point;         // where the ray or sphere meets the collider's surface
  Vector3 normal;        // surface normal there, pointing back towards the caster
  float distance = 0.0f; // travel of the ray origin (sphere centre) up to the hit
  int triangleIndex = -1;  // mesh colliders: the triangle hit
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider is attached to, if any
  GameObject* gameObject = nullptr;  // the collider's object
  Transform* transform = nullptr;
};

}  // namespace platform
