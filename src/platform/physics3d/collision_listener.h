#pragma once
// Mix-in for components that want contact callbacks: inherit it next to Component and
// override what you need. After each physics step the world calls these on every enabled
// listener component of the objects involved (the collider's object and, if different, its
// body's object). Listeners may create, move or destroy anything from inside a callback.
#include "platform/physics3d/collision.h"

namespace platform {

class Collider;

class CollisionListener {
 public:
  virtual ~CollisionListener() = default;

  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
  virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
  virtual void OnTriggerEnter(Collider* other) { (void)other; }
  virtual void OnTriggerStay(Collider* other) { (void)other; }
  virtual void OnTriggerExit(Collider* other) { (void)other; }
};

}  // namespace platform
