#pragma once
// Mixed into a Component (class Knock : public Component, public CollisionListener2D) to hear
// about 2D contacts. Callbacks come after each physics step, never inside it, so they may create,
// destroy, move and retype bodies freely. They reach the enabled components of the collider's
// object and, when different, of its body's object. Enter comes once per touching pair of
// colliders (however many shapes touch), stay once per step while the pair touches and either
// body is awake, exit once when the last shape separates or leaves the world (disabled,
// deactivated, destroyed); at exit the other side may already test absent.
#include "platform/physics2d/collision2d.h"

namespace platform {

class Collider2D;

class CollisionListener2D {
 public:
  virtual ~CollisionListener2D() = default;

 protected:
  friend class PhysicsScene2D;
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerStay2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}
};

}  // namespace platform
