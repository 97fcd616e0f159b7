/*
 * Forwards a component's settings, motion and forces to the Box2D body that the physics scene
 * keeps for it. Setters store the value here first, then have the scene refresh the body or mark
 * its mass dirty, so the component's fields stay the source from which the body is set up. Getters
 * that depend on pose or mass call PrepareRead before they touch the body. With no scene or host,
 * reads fall back to the transform or stored values, and forces are dropped. Angles are degrees
 * here and radians in Box2D.
 */
#include "platform/physics2d/rigidbody2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics2d/physics_scene2d.h"

namespace platform {
namespace {

// Lowest mass SetMass stores: a request for 0.00001 is kept as 0.0001.
constexpr float kMinMass = 1e-4f;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace

// The locked scene goes back through the parameter so that it outlives the caller's use of the
// host, which is a raw pointer into the scene. Once the scene has gone the stored pointer is
// stale, so it must only be read through here.
BodyHost2D* Rigidbody2D::Host(std::shared_ptr<PhysicsScene2D>& scene) const {
  scene = state.scene.lock();
  return scene ? state.host : nullptr;
}

void Rigidbody2D::Refresh() {
  std::shared_ptr<PhysicsScene2D> scene;
  if (BodyHost2D* h = Host(scene)) scene->RefreshBody(h);
}

// Without an engine the scene handle stays empty, and from then on every method takes its path for
// a missing host.
void Rigidbody2D::Awake() {
  auto scene = PhysicsScene2D::Acquire();
  if (!scene) {
    Log::Warning("Rigidbody2D on '" + gameObject->name + "': no running engine, the body is not simulated");
    return;
  }
  state.scene = scene;
  scene->AddRigidbody(this);
}

void Rigidbody2D::OnEnable() {
  // Set before the refresh, because RefreshBody reads the enabled state from this component.
  state.live = true;
  std::shared_ptr<PhysicsScene2D> scene;
  if (BodyHost2D* h = Host(scene)) {
    h->readTransform = true;  // it may have been moved while out of the world
    scene->RefreshBody(h);
  }
}

void Rigidbody2D::OnDisable() {
  state.live = false;
  Refresh();
}

void Rigidbody2D::OnDestroy() {
  if (auto scene = state.scene.lock()) scene->RemoveRigidbody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
  if (value == bodyType) return;
  bodyType = value;
  Refresh();
}

void Rigidbody2D::SetSimulated(bool value) {
  if (value == simulated) return;
  simulated = value;
  Refresh();
}

void Rigidbody2D::SetGravityScale(float value) {
  gravityScale = value;
  Refresh();
}

void Rigidbody2D::SetDrag(float value) {
  // Negative damping would add speed each step, so it is raised to zero.
  drag = std::max(value, 0.0f);
  Refresh();
}

void Rigidbody2D::SetAngularDrag(float value) {
  angularDrag = std::max(value, 0.0f);
  Refresh();
}

void Rigidbody2D::SetFreezeRotation(bool value) {
  freezeRotation = value;
  Refresh();
}

void Rigidbody2D::SetContinuousCollision(bool value) {
  continuous = value;
  Refresh();
}

// Box2D reports zero mass for static and kinematic bodies, so only a dynamic body is asked.
// Otherwise the configured mass is returned, or 0 under auto mass, where there is no configured
// figure to give.
float Rigidbody2D::Mass() const {
  std::shared_ptr<PhysicsScene2D> scene;
  BodyHost2D* h = Host(scene);
  if (h) {
    scene->PrepareRead(h);
    if (h->body->GetType() == b2_dynamicBody) return h->body->GetMass();
  }
  return useAutoMass ? 0.0f : mass;
}

void Rigidbody2D::SetMass(float value) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused along
  // with zero and negatives.
  if (!(value > 0.0f) || !std::isfinite(value)) {
    Log::Warning("Rigidbody2D on '" + gameObject->name + "': mass must be positive; kept " + std::to_string(mass));
    return;
  }
  mass = std::max(value, kMinMass);
  // An explicit mass would be ignored if the colliders' density still decided it.
  useAutoMass = false;
  std::shared_ptr<PhysicsScene2D> scene;
  // Only marks the mass; it is worked out at the next sync or PrepareRead, so several changes in a
  // row cost one computation.
  if (BodyHost2D* h = Host(scene)) h->massDirty = true;
}

void Rigidbody2D::SetUseAutoMass(bool value) {
  useAutoMass = value;
  std::shared_ptr<PhysicsScene2D> scene;
  if (BodyHost2D* h = Host(scene)) h->massDirty = true;
}

float Rigidbody2D::Inertia() const {
  std::shared_ptr<PhysicsScene2D> scene;
  BodyHost2D* h = Host(scene);
  if (!h) return 0.0f;
  scene->PrepareRead(h);
  const b2Body* b = h->body;
  b2Vec2 c = b->GetLocalCenter();
  // Box2D gives inertia about the body's origin, so the parallel axis term is taken off. With
  // inertia 20, mass 2 and centre (3, 0) the result is 20 - 2 * 9 = 2. The clamp keeps rounding
  // from giving a negative value.
  return std::max(b->GetInertia() - b->GetMass() * b2Dot(c, c), 0.0f);
}

Vector2 Rigidbody2D::CenterOfMass() const {
  std::shared_ptr<PhysicsScene2D> scene;
  BodyHost2D* h = Host(scene);
  if (!h) return Vector2::Zero();
  scene->PrepareRead(h);
  return FromB2(scene->LocalCenter(h));
}

Vector2 Rigidbody2D::WorldCenterOfMass() const {
  std::shared_ptr<PhysicsScene2D> scene;
  BodyHost2D* h = Host(scene);
  if (!h) return transform->Position().ToVector2();
  scene->PrepareRead(h);
  return FromB2(h->body->GetWorldPoint(scene->LocalCenter(h)));
}

Vector2 Rigidbody2D::Velocity() const {
  std::shared_ptr<PhysicsScene2D> scene;
  BodyHost2D* h = Host(scene);
  return h ? FromB2(h->body->GetLinearVelocity()) : state.velocity;
}

// A non-finite velocity would spread into the body's pose at the next step, so the old one is
// kept. Without a host the value waits in the state, where Velocity also reads it.
void Rigidbody2D::SetVelocity(Vector2 value) {
  if (!Finite(value)) {
    Log::Warning("Rigidbody2D on '" + gameObject->name + "': velocity must be finite");
    return;
  }
  std::shared_ptr<PhysicsScene2D> scene;
  if (BodyHost2D* h = Host(scene))
    h->body->SetLinearVelocity(ToB2(value));
  else
    state.velocity = value;
}

float Rigidbody2D::AngularVelocity() const {
  std::shared_ptr<PhysicsScene2D> scene;
  BodyHost2D* h = Host(scene);
  // The stored fallback is already in degrees; only Box2D's value needs converting.
  return h ? h->body->GetAngularVelocity() * math::Rad2Deg : state.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) {
    Log::Warning("Rigidbody2D on '" + gameObject->name + "': angular velocity must be finite");
    return;
  }
  std::shared_ptr<PhysicsScene2D> scene;
  if (BodyHost2D* h = Host(scene))
    h->body->SetAngularVelocity(degreesPerSecond * math::Deg2Rad);
  else
    state.angularVelocity = degreesPerSecond;
}

Vector2 Rigidbody2D::Position() const {
  std::shared_ptr<PhysicsScene2D> scene;
  BodyHost2D* h = Host(scene);
  if (!h) return transform->Position().ToVector2();
  scene->PrepareRead(h);
  return FromB2(h->body->GetPosition());
}

float Rigidbody2D::Rotation() const {
  std::shared_ptr<PhysicsScene2D> scene;
  BodyHost2D* h = Host(scene);
  if (!h) return transform->EulerAngles().z;
  scene->PrepareRead(h);
  return h->body->GetAngle() * math::Rad2Deg;
}

// Moves transform and body together, so that both read the new pose at once without waiting for a
// sync.
void Rigidbody2D::Place(Vector2 position, float degrees) {
  if (!Finite(position) || !std::isfinite(degrees)) {
    Log::Warning("Rigidbody2D on '" + gameObject->name + "': position and rotation must be finite");
    return;
  }
  // The 2D pose has no depth, so the object's own z is carried over.
  float z = transform->Position().z;
  transform->SetPositionAndRotation(Vector3(position.x, position.y, z), Quaternion::Euler(0.0f, 0.0f, degrees));
  std::shared_ptr<PhysicsScene2D> scene;
  if (BodyHost2D* h = Host(scene)) {
    scene->Teleport(h, ToB2(position), degrees * math::Deg2Rad);
    transform->LocalToWorldMatrix();
    // Records the version that results from this very write. Otherwise the next sync would take it
    // for a move by hand and teleport the body again.
    h->transformVersion = transform->Version();
    h->readTransform = false;
  }
}

// Rotation and Position go through PrepareRead, so a transform moved by hand just before is taken
// in, and the half that is not being set keeps its latest value.
void Rigidbody2D::SetPosition(Vector2 value) { Place(value, Rotation()); }
void Rigidbody2D::SetRotation(float degrees) { Place(Position(), degrees); }

// Only stores the target for the next step to act on; a second call before that step replaces the
// first. With no body to drive, the object is placed there directly.
void Rigidbody2D::MovePosition(Vector2 target) {
  if (!Finite(target)) return;
  std::shared_ptr<PhysicsScene2D> scene;
  if (BodyHost2D* h = Host(scene)) {
    h->hasMove = true;
    h->moveTarget = ToB2(target);
  } else {
    Place(target, Rotation());
  }
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  std::shared_ptr<PhysicsScene2D> scene;
  if (BodyHost2D* h = Host(scene)) {
    h->hasTurn = true;
    h->turnTarget = degrees * math::Deg2Rad;
  } else {
    Place(Position(), degrees);
  }
}

// Unlike a velocity, a force given without a host is not kept for later. Force accumulates until
// the step, while Impulse changes the velocity at once: on a free body of mass 2, an impulse of 10
// adds 5, and a force of 10 over a step of 0.02 adds 0.1. The true argument wakes a sleeping body,
// which would otherwise ignore the call.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  std::shared_ptr<PhysicsScene2D> scene;
  BodyHost2D* h = Host(scene);
  if (!h || !Finite(force)) return;
  if (mode == ForceMode2D::Force)
    h->body->ApplyForceToCenter(ToB2(force), true);
  else
    h->body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  std::shared_ptr<PhysicsScene2D> scene;
  BodyHost2D* h = Host(scene);
  if (!h || !Finite(force) || !Finite(worldPoint)) return;
  scene->PrepareRead(h);  // the lever arm needs the current centre of mass
  if (mode == ForceMode2D::Force)
    h->body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  else
    h->body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

// Torque turns the body about its centre of mass, so unlike AddForceAtPosition it needs no world
// point.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  std::shared_ptr<PhysicsScene2D> scene;
  BodyHost2D* h = Host(scene);
  if (!h || !std::isfinite(torque)) return;
  if (mode == ForceMode2D::Force)
    h->body->ApplyTorque(torque, true);
  else
    h->body->ApplyAngularImpulse(torque, true);
}

// A body outside any world counts as sleeping, since nothing moves it.
bool Rigidbody2D::IsSleeping() const {
  std::shared_ptr<PhysicsScene2D> scene;
  BodyHost2D* h = Host(scene);
  return !h || !h->body->IsAwake();
}

void Rigidbody2D::WakeUp() {
  std::shared_ptr<PhysicsScene2D> scene;
  if (BodyHost2D* h = Host(scene)) h->body->SetAwake(true);
}

}  // namespace platform
