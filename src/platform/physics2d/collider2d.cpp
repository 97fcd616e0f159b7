/*
 * Ties a collider to the physics scene: enabling adds it, disabling removes it. Changes of shape,
 * trigger flag or composite use mark it dirty for a rebuild, while density and material go through
 * the scene's lighter UpdateMaterial. The scene is held weakly and locked at each use; with no
 * scene, or while unregistered, a setter just stores its value.
 */
#include "platform/physics2d/collider2d.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/physics2d/physics_scene2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace platform {

// Ids start at 1 and rise with each State built, copies included, since State's copy constructor
// delegates to the default one.
std::uint32_t Collider2D::NextId() {
  static std::uint32_t next = 0;
  return ++next;
}

void Collider2D::OnEnable() {
  auto scene = PhysicsScene2D::Acquire();
  if (!scene) return;
  state.scene = scene;
  scene->AddCollider(this);
}

void Collider2D::OnDisable() {
  if (auto scene = state.scene.lock()) scene->RemoveCollider(this);
}

void Collider2D::MarkGeometryChanged() {
  if (auto scene = state.scene.lock(); scene && state.registered) scene->MarkDirty(this);
}

void Collider2D::SetOffset(Vector2 value) {
  if (value.Equals(offset)) return;
  offset = value;
  MarkGeometryChanged();
}

void Collider2D::SetIsTrigger(bool value) {
  if (value == isTrigger) return;
  isTrigger = value;
  // Rebuilt rather than flipped in place, so touching pairs end as one kind and begin as the
  // other.
  MarkGeometryChanged();
}

void Collider2D::SetUsedByComposite(bool value) {
  if (value == usedByComposite) return;
  usedByComposite = value;
  MarkGeometryChanged();
}

void Collider2D::SetDensity(float value) {
  // NaN fails the first test and infinity the second; either way the old density stays.
  if (!(value >= 0.0f) || !std::isfinite(value)) {
    Log::Warning("Collider2D on '" + (gameObject ? gameObject->name : std::string("?")) +
                 "': density must be zero or more; kept " + std::to_string(density));
    return;
  }
  density = value;
  if (auto scene = state.scene.lock(); scene && state.registered) scene->UpdateMaterial(this);
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& value) {
  material = value;
  if (auto scene = state.scene.lock(); scene && state.registered) scene->UpdateMaterial(this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  return gameObject ? gameObject->GetComponentInParent<Rigidbody2D>() : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  auto scene = state.scene.lock();
  // An unregistered collider contains no point, whatever its fields say.
  if (!scene || !state.registered) return false;
  return scene->OverlapPoint(this, b2Vec2(point.x, point.y));
}

}  // namespace platform
