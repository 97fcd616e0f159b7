#pragma once
// What a collision callback is told about the contact with another collider. Directions are
// from the receiving side's point of view: normals point from the other collider towards the
// receiver, relativeVelocity is the other side's velocity minus the receiver's.
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vector2.h"

namespace platform {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;
  float separation = 0.0f;  // negative when the shapes overlap
};

struct Collision2D {
  Ref<Collider2D> collider;         // the other collider
  Ref<Collider2D> otherCollider;    // the receiver's own collider
  Ref<Rigidbody2D> rigidbody;       // the other collider's body, absent when static
  Ref<Rigidbody2D> otherRigidbody;  // the receiver's body
  Ref<GameObject> gameObject;       // the other collider's object
  // At enter: just before the bodies met. At stay: now. Zero at exit.
  Vector2 relativeVelocity;
  // Empty at exit.
  std::vector<ContactPoint2D> contacts;
};

}  // namespace platform
