#pragma once
// Base of the 3D collider components. A collider on an object with a Rigidbody (on it or on a
// parent, the nearest one wins) moves with that body; any other collider is static and follows
// its Transform. Several colliders on one object or under one body make a compound. Colliders
// take part in queries and simulation while enabled on an active object; switching them off
// and on is cheap (nothing is rebuilt). The shape scales with the object's world scale.
#include <memory>

#include "platform/core/component.h"
#include "platform/math/bounds.h"
#include "platform/math/vector3.h"
#include "platform/physics3d/physics_mesh.h"
#include "platform/physics3d/world_link.h"

namespace platform {

class PhysicsWorld3D;
class Rigidbody;
struct ColliderRecord;

enum class ColliderShape { Box, Sphere, Mesh };

// The collider's shape in its object's local space (before the object's scale).
struct ColliderGeometry {
  ColliderShape kind = ColliderShape::Box;
  Vector3 center;
  Vector3 size = Vector3::One();  // box
  float radius = 0.5f;            // sphere
  std::shared_ptr<const PhysicsMesh> mesh;
  bool convex = false;
};

class Collider : public Component {
 public:
  ~Collider() override;

  // A trigger reports overlaps (OnTrigger...) instead of colliding.
  bool IsTrigger() const { return isTrigger; }
  void SetIsTrigger(bool value);
  // Surface material; a contact uses the mean of both sides.
  float Friction() const { return friction; }
  void SetFriction(float value);
  float Bounciness() const { return bounciness; }
  void SetBounciness(float value);

  // The body this collider moves with (nearest Rigidbody up the tree), or null.
  Rigidbody* AttachedRigidbody() const;
  // World-space box around the collider as its Transform stands now.
  Bounds GetBounds() const;

  const ColliderGeometry& Geometry() const { return geometry; }

 protected:
  Collider(ColliderShape kind) { geometry.kind = kind; }
  Collider(const Collider& other) = default;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Subclasses call this after changing geometry.
  void GeometryChanged();

  ColliderGeometry geometry;

 private:
  friend class PhysicsWorld3D;
  void Release();

  WorldLink<ColliderRecord> link;  // the world-side state; a copy starts detached
  bool isTrigger = false;
  float friction = 0.6f;
  float bounciness = 0.0f;
};

}  // namespace platform
