/*
 * Ties a collider component to the physics world and answers questions about its body and bounds.
 * Enabling finds a world and adds the collider, disabling keeps the link for the next enable, and
 * Release ends it. Setters store their value first and then notify the world.
 */
#include "platform/physics3d/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics3d/physics_world3d.h"
#include "platform/physics3d/rigidbody.h"

namespace platform {

Collider::~Collider() { Release(); }

// Reached from both OnDestroy and the destructor, so it can run twice for one collider.
void Collider::Release() {
  if (link.world) link.world->DestroyCollider(this);
  link.Reset();
}

void Collider::OnEnable() {
  if (!link.world) link.world = PhysicsWorld3D::Get();
  if (link.world) link.world->AddCollider(this);
}

void Collider::OnDisable() {
  if (link.world) link.world->DisableCollider(this);
}

void Collider::OnDestroy() { Release(); }

void Collider::GeometryChanged() {
  // Without a world, as before the first enable, the change is just kept in the fields.
  if (link.world) link.world->ColliderChanged(this);
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger == value) return;
  isTrigger = value;
  GeometryChanged();
}

void Collider::SetFriction(float value) {
  friction = std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
  GeometryChanged();
}

void Collider::SetBounciness(float value) {
  // The finite test comes first because clamp would let NaN through. So 1.5 becomes 1, but
  // infinity becomes 0.
  bounciness = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  GeometryChanged();
}

// Searches afresh on each call, from the collider's own object upwards; a disabled body is passed
// over and the search goes on above it.
Rigidbody* Collider::AttachedRigidbody() const {
  if (!gameObject) return nullptr;
  for (const Transform* t = transform; t; t = t->Parent())
    for (auto& c : t->gameObject->Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->IsAlive() && rb->Enabled()) return rb;
  return nullptr;
}

Bounds Collider::GetBounds() const {
  Bounds b;
  if (!transform) return b;
  const Matrix4x4& m = transform->LocalToWorldMatrix();
  switch (geometry.kind) {
    case ColliderShape::Box:
      return Bounds(geometry.center, Vector3(std::fabs(geometry.size.x), std::fabs(geometry.size.y),
                                             std::fabs(geometry.size.z)))
          .Transformed(m);
    case ColliderShape::Sphere: {
      Vector3 c = m.MultiplyPoint3x4(geometry.center);
      float s = 0.0f;
      // A column's length is that axis's scale, whatever the rotation. Scales 1, 2 and 3 with
      // radius 0.5 give r = 1.5 and a box 3 wide.
      for (int col = 0; col < 3; ++col)
        s = std::max(s, std::sqrt(m.Get(0, col) * m.Get(0, col) + m.Get(1, col) * m.Get(1, col) +
                                  m.Get(2, col) * m.Get(2, col)));
      float r = std::fabs(geometry.radius) * s;
      return Bounds(c, Vector3(2 * r, 2 * r, 2 * r));
    }
    case ColliderShape::Mesh: {
      if (!geometry.mesh || geometry.mesh->TriangleCount() == 0)
        return Bounds(transform->Position(), Vector3());
      const Aabb& lb = geometry.mesh->LocalBounds();
      return Bounds((lb.min + lb.max) * 0.5f, lb.max - lb.min).Transformed(m);
    }
  }
  return b;
}

}  // namespace platform
