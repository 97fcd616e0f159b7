/*
 * Forwards a rebuild request to the physics scene; while unregistered it does nothing.
 */
#include "platform/physics2d/composite_collider2d.h"

#include "platform/physics2d/physics_scene2d.h"

namespace platform {

void CompositeCollider2D::GenerateGeometry() {
  if (auto scene = state.scene.lock(); scene && state.registered) scene->GenerateGeometry(this);
}

}  // namespace platform
