/*
 * Finds the transform behind a hit, trying the rigidbody first; either handle may have turned
 * absent since the cast, so the result can be null.
 */
#include "platform/physics2d/raycast_hit2d.h"

#include "platform/core/game_object.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace platform {

Transform* RaycastHit2D::GetTransform() const {
  if (Rigidbody2D* rb = rigidbody.Get()) return rb->transform;
  if (Collider2D* c = collider.Get()) return c->transform;
  return nullptr;
}

}  // namespace platform
