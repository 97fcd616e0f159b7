#pragma once
// Result of a 2D ray cast. Tests false when the ray hit nothing; the handles turn absent if the
// hit object is destroyed later, so a kept hit is always safe to read.
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

namespace platform {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Ref<Collider2D> collider;    // for shapes merged into a composite: the composite
  Ref<Rigidbody2D> rigidbody;  // absent for static colliders without a body
  Vector2 point;               // world units
  Vector2 normal;              // surface normal at the point, unit length
  float distance = 0.0f;       // from the ray origin
  float fraction = 0.0f;       // distance / cast length

  explicit operator bool() const { return static_cast<bool>(collider); }
  // The body's transform when the collider has a body, else the collider's; null when missed.
  Transform* GetTransform() const;
};

}  // namespace platform
