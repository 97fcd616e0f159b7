/*
 * Forwards a body's settings, velocities and forces to the Bullet body held in a world-side
 * record. Setters store the value and notify the world through ConfigChanged. Velocity writes,
 * forces and torques first call SyncStructure if the record is dirty, so they act on a body that
 * matches the settings. With no Bullet body, velocities go to the pending fields, while forces and
 * torques are dropped.
 */
#include "platform/physics3d/rigidbody.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics3d/physics_records.h"
#include "platform/physics3d/physics_world3d.h"

namespace platform {
namespace {

bool FiniteVector(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Rigidbody::~Rigidbody() { Release(); }

// Reached from both OnDestroy and the destructor, so it has to tolerate a second call. The world
// must drop the body before the link is reset, while the link still names the world.
void Rigidbody::Release() {
  if (link.world) link.world->RemoveBody(this);
  link.Reset();
}

void Rigidbody::OnEnable() {
  if (!link.world) link.world = PhysicsWorld3D::Get();
  if (link.world) link.world->AddBody(this);
}

void Rigidbody::OnDisable() {
  if (link.world) link.world->RemoveBody(this);
}

void Rigidbody::OnDestroy() { Release(); }

void Rigidbody::ConfigChanged() {
  if (link.world) link.world->BodyChanged(this);
}

void Rigidbody::SetMass(float value) {
  // NaN and infinity become 1, zero and negative values 1e-7. The mass has to stay positive
  // because Bullet treats a body of zero mass as static.
  mass = std::isfinite(value) ? std::max(value, 1e-7f) : 1.0f;
  ConfigChanged();
}
void Rigidbody::SetDrag(float value) {
  drag = std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
  ConfigChanged();
}
void Rigidbody::SetAngularDrag(float value) {
  angularDrag = std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
  ConfigChanged();
}
void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic == value) return;
  isKinematic = value;
  ConfigChanged();
}
void Rigidbody::SetUseGravity(bool value) {
  if (useGravity == value) return;
  useGravity = value;
  ConfigChanged();
}
void Rigidbody::SetConstraints(RigidbodyConstraints value) {
  constraints = value;
  ConfigChanged();
}
void Rigidbody::SetContinuousCollision(bool value) {
  continuous = value;
  ConfigChanged();
}

// The Bullet body with every pending change applied (a force must meet the body's new kind).
static btRigidBody* LiveBody(const Rigidbody* rb, PhysicsWorld3D* world, BodyRecord* record) {
  // Only fetches the pointer. Callers that need a dirty record brought up to date run
  // SyncStructure before calling this.
  if (!world || !record) return nullptr;
  (void)rb;
  return record->body.get();
}

Vector3 Rigidbody::Velocity() const {
  if (btRigidBody* b = LiveBody(this, link.world, link.record)) return FromBt(b->getLinearVelocity());
  return pendingVelocity;
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (!FiniteVector(v)) return;
  // The sync comes before the body is fetched, so that a body it may create or replace is the one
  // written to.
  if (link.record && link.record->dirty) link.world->SyncStructure();
  if (btRigidBody* b = LiveBody(this, link.world, link.record)) {
    b->setLinearVelocity(ToBt(v));
    // Setting a velocity doesn't wake a Bullet body, and a sleeping one would not move.
    if (!isKinematic) b->activate(true);
  } else {
    pendingVelocity = v;
  }
}

Vector3 Rigidbody::AngularVelocity() const {
  if (btRigidBody* b = LiveBody(this, link.world, link.record)) return FromBt(b->getAngularVelocity());
  return pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!FiniteVector(w)) return;
  if (link.record && link.record->dirty) link.world->SyncStructure();
  if (btRigidBody* b = LiveBody(this, link.world, link.record)) {
    b->setAngularVelocity(ToBt(w));
    if (!isKinematic) b->activate(true);
  } else {
    pendingAngularVelocity = w;
  }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  AddForceAtPosition(force, transform ? transform->Position() : Vector3(), mode);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
  AddForce(transform->Rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  if (!FiniteVector(force) || !FiniteVector(worldPoint) || isKinematic) return;
  if (link.record && link.record->dirty) link.world->SyncStructure();
  btRigidBody* b = LiveBody(this, link.world, link.record);
  // Both the setting and the record's own kind must be dynamic before a force is applied.
  if (!b || link.record->kinematic) return;
  btVector3 f = ToBt(force);
  // Bullet divides by mass, so multiplying first cancels it: mass 2 and acceleration 3 give force
  // 6, and 6 / 2 is 3 again.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass;
  // Bullet expects the offset from the centre of mass, not a world point. An offset shorter than
  // 1e-6 counts as central, so rounding adds no spin.
  btVector3 arm = ToBt(worldPoint) - b->getWorldTransform().getOrigin();
  bool central = arm.length2() < 1e-12f;
  // Bullet accumulates forces for the coming step, whereas an impulse changes the velocity at
  // once.
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    if (central) b->applyCentralForce(f); else b->applyForce(f, arm);
  } else {
    if (central) b->applyCentralImpulse(f); else b->applyImpulse(f, arm);
  }
  b->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!FiniteVector(torque) || isKinematic) return;
  if (link.record && link.record->dirty) link.world->SyncStructure();
  btRigidBody* b = LiveBody(this, link.world, link.record);
  if (!b || link.record->kinematic) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: {
      // Angular acceleration whatever the inertia: torque = I_world * a.
      const btMatrix3x3& r = b->getWorldTransform().getBasis();
      btVector3 inv = b->getInvInertiaDiagLocal();
      btVector3 local = r.transpose() * t;
      // Dividing by the inverse inertia multiplies by the inertia: an inverse of 0.5 and an
      // acceleration of 3 give torque 6. A zero inverse marks an axis that cannot turn, which gets
      // no torque instead of a division by zero.
      for (int i = 0; i < 3; ++i) local[i] = inv[i] != 0.0f ? local[i] / inv[i] : 0.0f;
      b->applyTorque(r * local);
      break;
    }
    case ForceMode::VelocityChange:
      // setAngularVelocity doesn't apply the angular factor as the torque calls do, so it is
      // multiplied in here to keep locked axes still.
      b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
      break;
  }
  b->activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
  AddTorque(transform->Rotation() * torque, mode);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = LiveBody(this, link.world, link.record);
  return b && !b->isActive();
}

void Rigidbody::Sleep() {
  btRigidBody* b = LiveBody(this, link.world, link.record);
  if (!b || isKinematic) return;
  // Velocities are cleared first so that a later wake-up doesn't resume the old motion.
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = LiveBody(this, link.world, link.record)) b->activate(true);
}

}  // namespace platform
