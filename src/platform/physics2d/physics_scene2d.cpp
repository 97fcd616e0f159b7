/*
 * Keeps a Box2D world in step with the engine's transforms and turns its contacts into listener
 * callbacks. A fixed step pulls changed colliders and poses into Box2D, turns requested moves into
 * velocities, steps, writes poses back to the transforms and then reports contacts. Fixtures sit
 * on a host body, which belongs either to a rigidbody or to a collider that found no rigidbody
 * above it. They carry as user data the collider that reports for them, which is the composite
 * when one has taken them over. Queries run the same sync first, so they may rebuild fixtures and
 * create or destroy bodies.
 */
#include "platform/physics2d/physics_scene2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/collision_listener2d.h"
#include "platform/physics2d/composite_collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics2d/shape_builder2d.h"

namespace platform {
namespace {

// Weak, because the engine hook owns the scene. The engine pointer is only compared, which tells a
// scene of another engine from the current one's.
std::weak_ptr<PhysicsScene2D> currentScene;
const Engine* sceneEngine = nullptr;

// Floor for a rigidbody's mass: Box2D would silently take a mass of zero or less as 1.
constexpr float kMinMass = 1e-4f;
constexpr float kTwoPi = 6.28318530718f;

b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  // Reached only by a value outside the enum.
  return b2_dynamicBody;
}

// Angle about z in radians, from the rotated x axis (so a tilted object gives the angle it
// shows in the plane).
float AngleOf(const Quaternion& q) {
  // The result lies in -pi..pi. For a quarter turn about z, q.z and q.w are both about 0.707, so
  // the arguments are 1 and 0 and the angle is pi/2.
  return std::atan2(2.0f * (q.x * q.y + q.z * q.w), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
}

// Rotation about z from the body's cosine and sine (half-angle identities: no trigonometry per
// body per step). The branch keeps the division away from zero.
Quaternion ZRotation(const b2Rot& r) {
  // With c >= 0, w is at least 0.707. A quarter turn has c = 0 and s = 1, which gives w = 0.707
  // and z = 1 / 1.414 = 0.707.
  if (r.c >= 0.0f) {
    float w = std::sqrt(0.5f * (1.0f + r.c));
    return {0.0f, 0.0f, r.s / (2.0f * w), w};
  }
  // With c < 0 it is z that is large enough to divide by. Giving it the sign of s keeps w at zero
  // or above; a half turn (c = -1, s = 0) gives z = 1 and w = 0.
  float z = std::copysign(std::sqrt(0.5f * (1.0f - r.c)), r.s);
  return {0.0f, 0.0f, z, r.s / (2.0f * z)};
}

// Position and angle in the plane only: a Box2D transform has no scale, so scale has to go into
// the shapes.
b2Transform PoseOf(const Transform* t) {
  Vector3 p = t->Position();
  return b2Transform(b2Vec2(p.x, p.y), b2Rot(AngleOf(t->Rotation())));
}

bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

std::string NameOf(const Transform* t) { return t && t->gameObject ? t->gameObject->name : "?"; }

}  // namespace

// ---- lifetime ----

PhysicsScene2D::PhysicsScene2D() : world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
  // All bits set, so a pair of layers collides until a bit is cleared on either side.
  std::fill(std::begin(layerMasks), std::end(layerMasks), 0xFFFFFFFFu);
  // Box2D now calls back into this object: ShouldCollide when it pairs fixtures, BeginContact
  // during the step, and EndContact both in the step and whenever a touching fixture is destroyed
  // or its body disabled.
  world->SetContactListener(this);
  world->SetContactFilter(this);
}

// Frees the world and all its bodies before the other members go; the body pointers in the hosts
// dangle from here on.
PhysicsScene2D::~PhysicsScene2D() { world.reset(); }

std::shared_ptr<PhysicsScene2D> PhysicsScene2D::Acquire() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  // A scene that is still alive but belongs to another engine is not reused; the new one takes its
  // place in currentScene.
  if (auto scene = currentScene.lock(); scene && sceneEngine == engine) return scene;
  auto scene = std::make_shared<PhysicsScene2D>();
  // The hook owns the scene, so it is freed with the engine's hooks, after the engine has
  // destroyed every object (and with them every body).
  engine->AddHook(EnginePhase::FixedStep, [scene] { scene->Step(Time::fixedDeltaTime); });
  currentScene = scene;
  sceneEngine = engine;
  return scene;
}

// Unlike Acquire, this creates no scene and adds no hook: the result is null when the current
// engine has none.
std::shared_ptr<PhysicsScene2D> PhysicsScene2D::Peek() {
  auto scene = currentScene.lock();
  return scene && sceneEngine == Engine::Current() ? scene : nullptr;
}

// ---- stepping ----

void PhysicsScene2D::Step(float dt) {
  // Written as a negation so that a NaN dt is refused as well. A locked world means the call came
  // from inside world->Step.
  if (!(dt > 0.0f) || world->IsLocked()) return;
  // The order matters. Moves are measured from the poses Sync has just brought in, and listeners
  // run last, when the world is unlocked and the transforms already show the new poses.
  Sync();
  ApplyMoves(dt);
  world->Step(dt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
  // Settings changed while the world was locked were only noted by RefreshBody; they can be
  // applied now.
  for (auto& h : hosts)
    if (h->pendingRefresh) RefreshBody(h.get());
  FinishMoves();
  WriteTransforms();
  Dispatch();
}

// Colliders go first because rebuilding them can create or destroy hosts. The loop below relies on
// SyncPose and ApplyMass leaving the host list alone.
void PhysicsScene2D::Sync() {
  if (world->IsLocked()) return;
  SyncColliders(true);
  for (auto& h : hosts) {
    SyncPose(h.get());
    if (h->massDirty) ApplyMass(h.get());
  }
}

// The light form of Sync: it acts on dirty marks and a changed epoch, but compares no ancestry,
// layers or transforms.
void PhysicsScene2D::SyncPending() {
  if (world->IsLocked()) return;
  SyncColliders(false);
  for (auto& h : hosts)
    if (h->massDirty) ApplyMass(h.get());
}

void PhysicsScene2D::SyncColliders(bool full) {
  // Composites first: rebuilding one can send its feeders back for a rebuild.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      Collider2D* c = colliders[i];
      // Pass 0 takes composites and pass 1 the rest, so a feeder marked dirty in pass 0 is rebuilt
      // within the same call.
      if (c->IsComposite() != (pass == 0)) continue;
      const auto& st = c->state;
      // The epoch moves when a rigidbody or composite comes or goes. That can give a collider
      // anywhere another host or reporter, so a stale epoch alone forces a rebuild.
      if (st.dirty || st.epoch != epoch || (full && NeedsRebuild(c))) Rebuild(c);
      if (full) RefilterIfLayerChanged(c);
    }
}

// Turns a target pose into the velocity that covers the distance in one step, so the body meets
// others on its way instead of jumping. A target 0.1 units away with dt = 0.02 gives 5 units per
// second.
void PhysicsScene2D::ApplyMoves(float dt) {
  for (auto& hp : hosts) {
    BodyHost2D* h = hp.get();
    if (!h->hasMove && !h->hasTurn) continue;
    b2Body* b = h->body;
    // The half that was not asked for falls back to the body's own value, so a turn alone leaves
    // the position as it is.
    b2Vec2 target = h->hasMove ? h->moveTarget : b->GetPosition();
    float turn = h->hasTurn ? h->turnTarget : b->GetAngle();
    if (!b->IsEnabled() || b->GetType() == b2_staticBody) {
      // Nothing to move it by velocity: place it (the transform follows after the step).
      b->SetTransform(target, turn);
      // Cleared here so that FinishMoves does not restore velocities that were not saved for this
      // body.
      h->hasMove = h->hasTurn = false;
      continue;
    }
    h->savedVelocity = b->GetLinearVelocity();
    h->savedAngularVelocity = b->GetAngularVelocity();
    if (h->hasMove) b->SetLinearVelocity((1.0f / dt) * (target - b->GetPosition()));
    if (h->hasTurn) b->SetAngularVelocity((turn - b->GetAngle()) / dt);
    // Box2D wakes a body by itself only for a non-zero velocity, so a move to where it already
    // stands needs this.
    b->SetAwake(true);
  }
}

// The move velocity was only the means to reach the target. The moved half gets its earlier
// velocity back, dropping what the step did to it; the other half keeps the solver's result.
void PhysicsScene2D::FinishMoves() {
  for (auto& hp : hosts) {
    BodyHost2D* h = hp.get();
    if (!h->hasMove && !h->hasTurn) continue;
    if (h->hasMove) h->body->SetLinearVelocity(h->savedVelocity);
    if (h->hasTurn) h->body->SetAngularVelocity(h->savedAngularVelocity);
    h->hasMove = h->hasTurn = false;
  }
}

void PhysicsScene2D::WriteTransforms() {
  for (auto& hp : hosts) {
    BodyHost2D* h = hp.get();
    // A host without a rigidbody stands for a static collider: there the transform leads and the
    // body follows.
    if (!h->rigidbody) continue;
    b2Vec2 p = h->body->GetPosition();
    float a = h->body->GetAngle();
    if (p == h->writtenPosition && a == h->writtenAngle) continue;  // asleep or not moved
    h->writtenPosition = p;
    h->writtenAngle = a;
    Transform* t = h->transform;
    // Depth is kept, but a tilt about x or y is replaced by a plain z rotation as soon as the body
    // has moved.
    t->SetPositionAndRotation(Vector3(p.x, p.y, t->Position().z), ZRotation(h->body->GetTransform().q));
  }
  // Record versions only now: writing a parent bumps its children, which are not "moved by
  // hand". A clean matrix makes any later change bump the version again.
  for (auto& hp : hosts) {
    hp->transform->LocalToWorldMatrix();
    hp->transformVersion = hp->transform->Version();
  }
}

// ---- bodies ----

BodyHost2D* PhysicsScene2D::CreateHost(Transform* transform, b2BodyType type) {
  auto owned = std::make_unique<BodyHost2D>();
  BodyHost2D* h = owned.get();
  h->transform = transform;
  Vector3 p = transform->Position();
  float angle = AngleOf(transform->Rotation());
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) {
    Log::Error("Physics2D: '" + NameOf(transform) + "' has a non-finite pose; its body starts at the origin");
    p = Vector3::Zero();
    angle = 0.0f;
  }
  b2BodyDef def;
  def.type = type;
  def.position.Set(p.x, p.y);
  def.angle = angle;
  // HostOf reads this pointer back. It stays good while the host list grows, because the list
  // holds unique_ptrs and the hosts themselves do not move.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(h);
  h->body = world->CreateBody(&def);
  // Body and transform count as in step from the start, so neither SyncPose nor WriteTransforms
  // acts until one of them changes.
  h->writtenPosition = def.position;
  h->writtenAngle = angle;
  h->transformVersion = transform->Version();
  h->readTransform = false;
  hosts.push_back(std::move(owned));
  return h;
}

void PhysicsScene2D::DestroyHost(BodyHost2D* h) {
  // A copy, because Detach erases from h->members.
  std::vector<Collider2D*> members = h->members;
  for (Collider2D* m : members) {
    Detach(m);
    // The collider looks for another host at the next sync.
    m->state.dirty = true;
  }
  if (h->owner) h->owner->state.ownHost = nullptr;
  if (h->rigidbody) h->rigidbody->state.host = nullptr;
  // The fixtures are already gone through Detach. Left to DestroyBody, they would be freed while
  // the colliders still list them.
  world->DestroyBody(h->body);
  // This frees h, so it has to be the last use of it.
  std::erase_if(hosts, [h](const std::unique_ptr<BodyHost2D>& p) { return p.get() == h; });
}

BodyHost2D* PhysicsScene2D::AddRigidbody(Rigidbody2D* rb) {
  BodyHost2D* h = CreateHost(rb->transform, ToBox2D(rb->bodyType));
  h->rigidbody = rb;
  rb->state.host = h;
  h->body->SetEnabled(false);  // OnEnable turns it on
  h->body->SetLinearVelocity(b2Vec2(rb->state.velocity.x, rb->state.velocity.y));
  h->body->SetAngularVelocity(rb->state.angularVelocity * math::Deg2Rad);
  // Colliders on this object or below it may now belong to this body, so all of them have to
  // resolve their host again.
  ++epoch;
  RefreshBody(h);
  return h;
}

// DestroyHost leaves the body's colliders dirty; at the next sync they attach to a rigidbody
// higher up or to a static host.
void PhysicsScene2D::RemoveRigidbody(Rigidbody2D* rb) {
  if (rb->state.host) DestroyHost(rb->state.host);
  ++epoch;
}

void PhysicsScene2D::RefreshBody(BodyHost2D* h) {
  Rigidbody2D* rb = h->rigidbody;
  if (!rb) return;
  if (world->IsLocked()) {
    h->pendingRefresh = true;  // Box2D aborts on these changes inside its step
    return;
  }
  h->pendingRefresh = false;
  b2Body* b = h->body;
  b2BodyType type = ToBox2D(rb->bodyType);
  if (b->GetType() != type) {
    b->SetType(type);  // keeps the pose; resets the mass we set
    h->massDirty = true;
  }
  b->SetGravityScale(rb->gravityScale);
  b->SetLinearDamping(rb->drag);
  b->SetAngularDamping(rb->angularDrag);
  b->SetBullet(rb->continuous);
  // Box2D recomputes the mass from the shapes when this flag changes, which would lose the
  // rigidbody's own mass. Setting it only on a real change avoids that work.
  if (b->IsFixedRotation() != rb->freezeRotation) {
    b->SetFixedRotation(rb->freezeRotation);
    h->massDirty = true;
  }
  bool enabled = rb->simulated && rb->state.live;
  if (b->IsEnabled() != enabled) {
    // Enabling enters the fixtures into the broad phase at the body's pose, so a transform changed
    // since the last sync is read first.
    if (enabled) SyncPose(h);
    b->SetEnabled(enabled);
  }
  if (h->massDirty) ApplyMass(h);
}

// Brings one body up to date for reading without the full scan. Pending rebuilds come first,
// because they can change its shapes and with them its mass and centre.
void PhysicsScene2D::PrepareRead(BodyHost2D* h) {
  SyncPending();
  SyncPose(h);
  if (h->massDirty) ApplyMass(h);
}

void PhysicsScene2D::ApplyMass(BodyHost2D* h) {
  h->massDirty = false;
  b2Body* b = h->body;
  if (b->GetType() != b2_dynamicBody) return;
  // Starts again from the mass the shapes give by density. Without this a second call would scale
  // a value that was already scaled.
  b->ResetMassData();
  const Rigidbody2D* rb = h->rigidbody;
  if (!rb) return;
  b2MassData md;
  b->GetMassData(&md);
  float target = std::max(rb->useAutoMass ? md.mass : rb->mass, kMinMass);
  if (md.mass == target) return;
  // Same shape of mass, scaled: centre kept, inertia about it scaled with the mass.
  float cc = b2Dot(md.center, md.center);
  // Box2D states inertia about the body origin, so the centre's share is taken off, the rest
  // scaled, and the share added back for the new mass. Mass 2, inertia 10 and a centre 1 unit away
  // leave 8; a target of 4 doubles that to 16, and md.I becomes 16 + 4 = 20.
  float central = md.mass > 0.0f ? (md.I - md.mass * cc) * (target / md.mass) : 0.0f;
  md.mass = target;
  // With an inertia of 0 Box2D gives the body no response to torque, which suits a body whose
  // central inertia is zero.
  md.I = central > 0.0f ? central + target * cc : 0.0f;
  // Box2D derives the central inertia back and aborts if it is not positive.
  if (md.I > 0.0f && !(md.I - target * cc > 0.0f)) md.I = 0.0f;
  b->SetMassData(&md);
}

b2Vec2 PhysicsScene2D::LocalCenter(BodyHost2D* h) const {
  const b2Body* b = h->body;
  if (b->GetType() == b2_dynamicBody) return b->GetLocalCenter();
  // Box2D gives static and kinematic bodies no mass: take the shapes' centroid instead.
  float total = 0.0f;
  b2Vec2 sum(0.0f, 0.0f);
  for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    b2MassData md;
    // A shape of density 0 would have no weight in the average, so it counts with density 1. Edges
    // have no mass at all; a body made only of them falls back to its local origin.
    f->GetShape()->ComputeMass(&md, f->GetDensity() > 0.0f ? f->GetDensity() : 1.0f);
    total += md.mass;
    sum += md.mass * md.center;
  }
  // Centroid weighted by mass: masses 1 at x = 0 and 3 at x = 4 give 12 / 4 = 3.
  return total > 0.0f ? (1.0f / total) * sum : b2Vec2(0.0f, 0.0f);
}

// Places the body without sweeping it through what lies between; its velocity is kept.
void PhysicsScene2D::Teleport(BodyHost2D* h, b2Vec2 position, float angle) {
  b2Body* b = h->body;
  b->SetTransform(position, angle);
  if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
  // What rested on it must notice.
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
  // Recorded as already written, so WriteTransforms does not push the pose back to the transform
  // it came from unless the step moves the body.
  h->writtenPosition = position;
  h->writtenAngle = angle;
}

void PhysicsScene2D::SyncPose(BodyHost2D* h) {
  Transform* t = h->transform;
  // The version is enough to notice a change by hand, because WriteTransforms records it after its
  // own writes. readTransform forces a read whatever the version says.
  if (!h->readTransform && t->Version() == h->transformVersion) return;
  Vector3 p = t->Position();
  float angle = AngleOf(t->Rotation());
  // Noted before the check below, so a bad pose is logged once per change and not at every sync.
  h->transformVersion = t->Version();
  h->readTransform = false;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) {
    Log::Error("Physics2D: '" + NameOf(t) + "' was given a non-finite pose; its body stays where it was");
    return;
  }
  b2Body* b = h->body;
  // The body's angle runs on past full turns; keep its count of turns.
  float current = b->GetAngle();
  // The shortest turn from the body's angle to the transform's. With the body at 6.2 and the
  // transform at 0.1, the remainder of -6.1 is 0.183, and the body goes on to 6.383 instead of
  // turning back almost a full circle.
  float delta = std::remainder(angle - current, kTwoPi);
  b2Vec2 position(p.x, p.y);
  // The angle has been through a quaternion, hence the tolerance. Returning here keeps a change
  // outside the plane, such as one in z, from waking the body and its neighbours.
  if (position == b->GetPosition() && std::fabs(delta) < 1e-6f) return;
  Teleport(h, position, current + delta);
}

// ---- colliders ----

void PhysicsScene2D::AddCollider(Collider2D* c) {
  auto& st = c->state;
  if (st.registered) return;
  colliders.push_back(c);
  st.registered = true;
  st.dirty = true;
  // A new composite may take over colliders that are already attached elsewhere.
  if (c->IsComposite()) ++epoch;
}

void PhysicsScene2D::RemoveCollider(Collider2D* c) {
  auto& st = c->state;
  if (!st.registered) return;
  if (c->IsComposite()) {
    // Now, not at the next sync: their fixtures name this composite, which may be freed soon.
    std::vector<Collider2D*> feeders = st.feeders;
    // Runs over the copy, since Detach erases the feeder from st.feeders.
    for (Collider2D* f : feeders) {
      Detach(f);
      f->state.dirty = true;
    }
    ++epoch;
  }
  Detach(c);
  // For a composite without a rigidbody this is the body its feeders sat on; they were detached
  // above and will find another host.
  if (st.ownHost) DestroyHost(st.ownHost);
  std::erase(colliders, c);
  st.registered = false;
}

// Feeders are marked too, because their fixtures are built with this collider's material, density
// and trigger flag.
void PhysicsScene2D::MarkDirty(Collider2D* c) {
  c->state.dirty = true;
  for (Collider2D* f : c->state.feeders) f->state.dirty = true;
}

// Changes the fixtures in place, so contacts last through a change of material where a rebuild
// would end them.
void PhysicsScene2D::UpdateMaterial(Collider2D* reporter) {
  auto update = [&](const Collider2D* source) {
    for (b2Fixture* f : source->state.fixtures) {
      f->SetFriction(reporter->material.friction);
      f->SetRestitution(reporter->material.bounciness);
      f->SetDensity(std::max(reporter->density, 0.0f));
    }
    if (BodyHost2D* h = source->state.host) {
      h->massDirty = true;
      for (b2ContactEdge* e = h->body->GetContactList(); e; e = e->next) {
        // A contact keeps the friction and bounciness mixed when it was made; without the reset,
        // colliders already touching would go on with the old values.
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
      }
    }
  };
  // A collider fed into a composite has another reporter, so its own material is not used. A
  // composite has no fixtures itself and reaches them through its feeders.
  if (reporter->state.reporter == reporter) update(reporter);
  for (const Collider2D* f : reporter->state.feeders) update(f);
}

void PhysicsScene2D::GenerateGeometry(CompositeCollider2D* composite) {
  if (!composite->state.registered) return;
  MarkDirty(composite);
  // MarkDirty reaches only present feeders; colliders below that might become feeders are marked
  // here.
  for (Collider2D* c : composite->gameObject->GetComponentsInChildren<Collider2D>())
    if (c->state.registered) c->state.dirty = true;
  Sync();
}

// Compares the hierarchy with what Rebuild recorded. Moving the host itself changes none of this,
// so a moving body keeps its fixtures and only SyncPose has work to do.
bool PhysicsScene2D::NeedsRebuild(const Collider2D* c) const {
  const auto& st = c->state;
  if (st.dirty || st.epoch != epoch) return true;
  std::size_t i = 0;
  for (const Transform* t = c->transform; t; t = t->Parent(), ++i)
    if (i >= st.ancestry.size() || st.ancestry[i] != t) return true;
  // The chain is now shorter than recorded, as after unparenting.
  if (i != st.ancestry.size()) return true;
  for (const auto& link : st.links) {
    // The ancestry matched above, so this recorded transform is still one of the collider's
    // present ancestors and can be read.
    const Transform* t = link.transform;
    if (!t->LocalPosition().Equals(link.position) || !t->LocalRotation().Equals(link.rotation) ||
        !t->LocalScale().Equals(link.scale))
      return true;
  }
  // A scale on the host or above it is not in the links, yet it changes the size of the shapes.
  return !c->transform->LossyScale().Equals(st.lossyScale);
}

void PhysicsScene2D::Rebuild(Collider2D* c) {
  auto& st = c->state;
  BodyHost2D* before = st.host;
  Detach(c);
  Collider2D* reporter = c;
  BodyHost2D* target = Resolve(c, reporter);
  // The collider now sits on another body, so its own static one goes; members still on it are
  // marked dirty by DestroyHost.
  if (st.ownHost && st.ownHost != target) DestroyHost(st.ownHost);
  // Feeders live on the composite's body and have to follow it to the new one. Composites are
  // handled in the first pass, so this happens in the same sync.
  if (c->IsComposite() && target != before)
    for (Collider2D* f : st.feeders) f->state.dirty = true;
  st.ancestry.clear();
  st.links.clear();
  for (const Transform* t = c->transform; t; t = t->Parent()) st.ancestry.push_back(t);
  const Transform* stop = target ? target->transform : nullptr;
  // Stops below the host: the host's own pose is carried by the body, while a change between host
  // and collider shifts the shape on the body.
  for (const Transform* t = c->transform; t && t != stop; t = t->Parent())
    st.links.push_back({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
  st.lossyScale = c->transform->LossyScale();
  st.layer = LayerOf(c);
  st.epoch = epoch;
  st.dirty = false;
  // A rigidbody that has no host yet gives a null target. The collider then waits without
  // fixtures, and the epoch change in AddRigidbody brings it back here.
  if (target) Attach(c, target, reporter);
}

// Finds the body that carries c and the collider that reports for it. The nearest rigidbody and
// the nearest registered composite win; without either, c reports for itself on a static body of
// its own.
BodyHost2D* PhysicsScene2D::Resolve(Collider2D* c, Collider2D*& reporter) {
  const bool wantComposite = c->usedByComposite && !c->IsComposite();
  Rigidbody2D* rb = nullptr;
  CompositeCollider2D* composite = nullptr;
  // Up to the nearest body: a composite above it does not take this body's colliders.
  for (Transform* t = c->transform; t && !rb; t = t->Parent()) {
    // All components of an object are looked at even once the rigidbody is found, so a composite
    // beside the body still counts, whichever comes first.
    for (const auto& owned : t->gameObject->Components()) {
      Component* k = owned.get();
      if (!k->IsAlive()) continue;
      if (!rb) rb = dynamic_cast<Rigidbody2D*>(k);
      if (wantComposite && !composite) {
        auto* cc = dynamic_cast<CompositeCollider2D*>(k);
        if (cc && cc->state.registered) composite = cc;
      }
    }
  }
  reporter = composite ? static_cast<Collider2D*>(composite) : c;
  if (rb) return rb->state.host;
  // The static host belongs to the reporter, so all feeders of one composite share a single body.
  return EnsureOwnHost(reporter);
}

BodyHost2D* PhysicsScene2D::EnsureOwnHost(Collider2D* c) {
  if (!c->state.ownHost) {
    c->state.ownHost = CreateHost(c->transform, b2_staticBody);
    c->state.ownHost->owner = c;
  }
  return c->state.ownHost;
}

void PhysicsScene2D::Attach(Collider2D* c, BodyHost2D* host, Collider2D* reporter) {
  auto& st = c->state;
  st.host = host;
  st.reporter = reporter;
  // The listeners depend on the host's rigidbody, which may be another one now.
  st.listenersValid = false;
  host->members.push_back(c);
  host->massDirty = true;
  if (reporter != c) reporter->state.feeders.push_back(c);
  if (c->IsComposite()) return;  // its shapes are its feeders'
  b2FixtureDef def;
  def.density = std::max(reporter->density, 0.0f);
  def.friction = reporter->material.friction;
  def.restitution = reporter->material.bounciness;
  def.isSensor = reporter->isTrigger;
  // Names the reporter and not c, so contacts, layer checks and queries see a composite as one
  // collider.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(reporter);
  // Shapes are laid out against the host transform's present pose, not the body's, so they are
  // right even when SyncPose has yet to move the body.
  ShapeBuilder2D builder(host->body, def, PoseOf(host->transform),
                         c->transform->LocalToWorldMatrix(), c->gameObject->name, st.fixtures);
  c->BuildShapes(builder);
}

// Destroying a touching fixture calls EndContact at once, which lowers the pair's count but keeps
// the pair. If the rebuilt shape touches again in the next step, listeners get a Stay rather than
// an Exit and an Enter.
void PhysicsScene2D::Detach(Collider2D* c) {
  auto& st = c->state;
  if (st.host) {
    for (b2Fixture* f : st.fixtures) st.host->body->DestroyFixture(f);
    std::erase(st.host->members, c);
    st.host->massDirty = true;
  }
  st.fixtures.clear();
  if (st.reporter && st.reporter != c) std::erase(st.reporter->state.feeders, c);
  st.host = nullptr;
  st.reporter = nullptr;
  st.listenersValid = false;
}

bool PhysicsScene2D::OverlapPoint(const Collider2D* c, b2Vec2 point) {
  Sync();
  auto inside = [&](const Collider2D* source) {
    // TestPoint looks only at shape and pose, so a disabled body has to be ruled out by hand.
    if (!source->state.host || !source->state.host->body->IsEnabled()) return false;
    for (const b2Fixture* f : source->state.fixtures)
      if (f->TestPoint(point)) return true;
    return false;
  };
  if (inside(c)) return true;
  for (const Collider2D* f : c->state.feeders)
    if (inside(f)) return true;
  return false;
}

// ---- settings and helpers ----

void PhysicsScene2D::Refilter() {
  // Existing contacts are filtered again at the next step.
  for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsScene2D::RefilterIfLayerChanged(Collider2D* c) {
  int layer = LayerOf(c);
  if (layer == c->state.layer) return;
  c->state.layer = layer;
  // Fixtures are filtered by their reporter's layer, so a composite's new layer concerns the
  // fixtures of its feeders, handled below.
  for (b2Fixture* f : c->state.fixtures) f->Refilter();
  for (const Collider2D* feeder : c->state.feeders)
    for (b2Fixture* f : feeder->state.fixtures) f->Refilter();
}

Collider2D* PhysicsScene2D::ReporterOf(const b2Fixture* f) {
  // Box2D offers the user data only through a non-const accessor.
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

BodyHost2D* PhysicsScene2D::HostOf(const b2Body* b) {
  return reinterpret_cast<BodyHost2D*>(const_cast<b2Body*>(b)->GetUserData().pointer);
}

int PhysicsScene2D::LayerOf(const Collider2D* c) {
  int layer = c->gameObject ? c->gameObject->layer : 0;
  // Layers out of range count as layer 0, which keeps the shifts and the index into layerMasks
  // within 0..31.
  return layer >= 0 && layer < Physics2D::kLayerCount ? layer : 0;
}

bool PhysicsScene2D::Accepts(const b2Fixture* f, std::uint32_t mask) const {
  if (f->IsSensor() && !queriesHitTriggers) return false;
  const Collider2D* c = ReporterOf(f);
  // A mask of 5 (binary 101) accepts layers 0 and 2; kAllLayers as unsigned has every bit set.
  return c && ((mask >> LayerOf(c)) & 1u);
}

bool PhysicsScene2D::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ReporterOf(fa);
  const Collider2D* b = ReporterOf(fb);
  if (!a || !b) return true;
  int la = LayerOf(a), lb = LayerOf(b);
  // Both layers have to allow the other: one cleared bit, in either mask, is enough to keep them
  // apart.
  return ((layerMasks[la] >> lb) & 1u) && ((layerMasks[lb] >> la) & 1u);
}

// ---- contacts ----

PhysicsScene2D::ContactPair* PhysicsScene2D::FindPair(b2Contact* contact, bool create,
                                                      bool* swapped) {
  const b2Fixture* fa = contact->GetFixtureA();
  const b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = ReporterOf(fa);
  Collider2D* cb = ReporterOf(fb);
  if (!ca || !cb || ca == cb) return nullptr;
  *swapped = ca->state.id > cb->state.id;
  // Ordered by id, so a pair has one entry whichever way Box2D orders the fixtures. Ids 7 and 3
  // give the key 3, 7 with swapped set.
  if (*swapped) std::swap(ca, cb);
  // The trigger flag is part of the key: when a collider becomes a trigger, the solid pair ends
  // and a trigger pair begins.
  PairKey key{ca->state.id, cb->state.id, fa->IsSensor() || fb->IsSensor()};
  if (auto it = pairIndex.find(key); it != pairIndex.end()) return &pairs[it->second];
  if (!create) return nullptr;
  // The index holds positions, not pointers, because pairs may move as it grows.
  pairIndex.emplace(key, pairs.size());
  ContactPair pair;
  pair.key = key;
  pair.a = ca;
  pair.b = cb;
  pairs.push_back(std::move(pair));
  // Good only until the next pair is added.
  return &pairs.back();
}

void PhysicsScene2D::BeginContact(b2Contact* contact) {
  bool swapped = false;
  ContactPair* p = FindPair(contact, true, &swapped);
  if (!p) return;
  p->contacts.push_back(contact);
  // Counts fixture contacts: a composite touching with two shapes has count 2 but gives one Enter.
  // Only the first contact of an unreported pair sets the velocity.
  if (p->count++ == 0 && !p->reported) {
    // The approach speed, before the solver takes it away.
    b2Body* ba = contact->GetFixtureA()->GetBody();
    b2Body* bb = contact->GetFixtureB()->GetBody();
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // A sensor contact has no manifold points, so the midpoint between the two centres of mass
    // stands in.
    b2Vec2 at = contact->GetManifold()->pointCount > 0
                    ? wm.points[0]
                    : 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
    b2Vec2 rel = bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at);
    // Stored as b's velocity relative to a in pair order, whichever way round the fixtures came.
    p->enterVelocity = swapped ? -rel : rel;
  }
}

// The contact pointer has to go now, since Box2D frees the contact. The pair stays even at count
// 0, so that Dispatch can still report its Exit.
void PhysicsScene2D::EndContact(b2Contact* contact) {
  bool swapped = false;
  ContactPair* p = FindPair(contact, false, &swapped);
  if (!p) return;
  auto it = std::find(p->contacts.begin(), p->contacts.end(), contact);
  if (it == p->contacts.end()) return;
  p->contacts.erase(it);
  --p->count;
}

void PhysicsScene2D::Dispatch() {
  // Decide every report first. Callbacks may end contacts (destroying, disabling) but never
  // begin them, so the pair list keeps its size until the clean-up below.
  reports.clear();
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    ContactPair& p = pairs[i];
    if (p.count > 0) {
      if (!p.reported) {
        p.reported = true;
        reports.push_back({i, Report::Enter});
      } else {
        bool awake = false;
        for (const b2Contact* c : p.contacts)
          awake = awake || c->GetFixtureA()->GetBody()->IsAwake() ||
                  c->GetFixtureB()->GetBody()->IsAwake();
        // While both bodies sleep, the pair stays reported but sends no Stay.
        if (awake) reports.push_back({i, Report::Stay});
      }
    } else if (p.reported) {
      p.reported = false;
      reports.push_back({i, Report::Exit});
    }
  }
  for (const PendingReport& r : reports) {
    // Side a hears of the event first, then side b.
    Deliver(r, false);
    Deliver(r, true);
  }
  // Forget pairs that are over. A pair that separated and met again within one step, or whose
  // shapes were rebuilt, never got here with count 0: it simply stays.
  if (std::any_of(pairs.begin(), pairs.end(), [](const ContactPair& p) { return p.count == 0 && !p.reported; })) {
    // Erasing shifts the positions, so the index is built anew; the test above spares that in
    // steps where no pair ended.
    std::erase_if(pairs, [](const ContactPair& p) { return p.count == 0 && !p.reported; });
    pairIndex.clear();
    for (std::size_t i = 0; i < pairs.size(); ++i) pairIndex.emplace(pairs[i].key, i);
  }
}

// Gathers listeners on the collider's object and, when it is another one, on its rigidbody's
// object. The list is kept while both objects and their component counts stay the same.
const std::vector<std::pair<Ref<Component>, CollisionListener2D*>>& PhysicsScene2D::ListenersOf(
    Collider2D* c) {
  auto& st = c->state;
  GameObject* objects[2] = {c->gameObject, nullptr};
  if (st.host && st.host->rigidbody && st.host->rigidbody->gameObject != c->gameObject)
    objects[1] = st.host->rigidbody->gameObject;
  bool valid = st.listenersValid;
  for (int i = 0; i < 2 && valid; ++i)
    valid = st.listenerObjects[i].Get() == objects[i] &&
            (!objects[i] || objects[i]->Components().size() == st.listenerCounts[i]);
  if (!valid) {
    st.listeners.clear();
    for (int i = 0; i < 2; ++i) {
      st.listenerObjects[i] = objects[i];
      st.listenerCounts[i] = objects[i] ? objects[i]->Components().size() : 0;
      if (!objects[i]) continue;
      for (const auto& owned : objects[i]->Components())
        if (auto* l = dynamic_cast<CollisionListener2D*>(owned.get()); l && owned->IsAlive())
          st.listeners.emplace_back(Ref<Component>(owned.get()), l);
    }
    st.listenersValid = true;
  }
  return st.listeners;
}

// Refills the one shared collision object as seen by the receiving side, so it has to run before
// each side's callbacks.
void PhysicsScene2D::FillCollision(const ContactPair& p, bool sideB, Report kind) {
  Collider2D* self = (sideB ? p.b : p.a).Get();
  Collider2D* other = (sideB ? p.a : p.b).Get();
  auto bodyOf = [](const Collider2D* c) -> Rigidbody2D* {
    return c && c->state.host ? c->state.host->rigidbody : nullptr;
  };
  collision.collider = other;
  collision.otherCollider = self;
  collision.rigidbody = bodyOf(other);
  collision.otherRigidbody = bodyOf(self);
  collision.gameObject = other ? other->gameObject : nullptr;
  collision.contacts.clear();
  collision.relativeVelocity = Vector2::Zero();
  // The contacts are over by now, so an Exit carries no points and a zero velocity.
  if (kind == Report::Exit) return;
  // For an Enter this is the speed saved in BeginContact, because the solver has since changed the
  // bodies' velocities. A Stay replaces it below with the present velocity at the first contact
  // point.
  b2Vec2 rel = sideB ? -p.enterVelocity : p.enterVelocity;
  bool haveStayVelocity = kind != Report::Stay;
  for (const b2Contact* ct : p.contacts) {
    if (!ct->IsTouching()) continue;
    b2WorldManifold wm;
    ct->GetWorldManifold(&wm);
    int n = ct->GetManifold()->pointCount;
    // Box2D's normal points from fixture A to B; ours from the other side to the receiver.
    bool selfIsA = ReporterOf(ct->GetFixtureA()) == self;
    b2Vec2 normal = selfIsA ? -wm.normal : wm.normal;
    for (int k = 0; k < n; ++k)
      collision.contacts.push_back({{wm.points[k].x, wm.points[k].y}, {normal.x, normal.y}, wm.separations[k]});
    if (!haveStayVelocity && n > 0) {
      const b2Body* mine = (selfIsA ? ct->GetFixtureA() : ct->GetFixtureB())->GetBody();
      const b2Body* theirs = (selfIsA ? ct->GetFixtureB() : ct->GetFixtureA())->GetBody();
      rel = theirs->GetLinearVelocityFromWorldPoint(wm.points[0]) - mine->GetLinearVelocityFromWorldPoint(wm.points[0]);
      haveStayVelocity = true;
    }
  }
  collision.relativeVelocity = {rel.x, rel.y};
}

void PhysicsScene2D::Deliver(const PendingReport& r, bool sideB) {
  const ContactPair& p = pairs[r.pair];
  Collider2D* self = (sideB ? p.b : p.a).Get();
  Collider2D* other = (sideB ? p.a : p.b).Get();
  // An Exit is still delivered when the other collider is gone, with null in its place; Enter and
  // Stay need both sides.
  if (!self || (r.kind != Report::Exit && !other)) return;
  if (ListenersOf(self).empty()) return;
  if (!p.key.trigger) FillCollision(p, sideB, r.kind);
  // By index over the collider's list: callbacks may add components (seen next time) and may
  // destroy this collider (its memory lives to the end of the frame; it tests dead).
  const auto& listeners = self->state.listeners;
  for (std::size_t i = 0; i < listeners.size() && self->IsAlive(); ++i) {
    auto [component, listener] = listeners[i];
    if (!component || !component->IsActiveAndEnabled()) continue;
    if (p.key.trigger) {
      // Looked up again for each listener, because an earlier callback may have destroyed the
      // other collider.
      Collider2D* o = (sideB ? p.a : p.b).Get();
      if (!o && r.kind != Report::Exit) break;  // destroyed by an earlier callback
      switch (r.kind) {
        case Report::Enter: listener->OnTriggerEnter2D(o); break;
        case Report::Stay: listener->OnTriggerStay2D(o); break;
        case Report::Exit: listener->OnTriggerExit2D(o); break;
      }
    } else {
      switch (r.kind) {
        case Report::Enter: listener->OnCollisionEnter2D(collision); break;
        case Report::Stay: listener->OnCollisionStay2D(collision); break;
        case Report::Exit: listener->OnCollisionExit2D(collision); break;
      }
    }
  }
}

// ---- queries ----

RaycastHit2D PhysicsScene2D::MakeHit(b2Fixture* f, b2Vec2 point, b2Vec2 normal, float fraction,
                                     float length) const {
  RaycastHit2D hit;
  hit.collider = ReporterOf(f);
  const BodyHost2D* h = HostOf(f->GetBody());
  hit.rigidbody = h ? h->rigidbody : nullptr;
  hit.point = {point.x, point.y};
  hit.normal = {normal.x, normal.y};
  hit.fraction = fraction;
  // The fraction is of the cut ray: 0.25 along an infinite cast, cut to 1000, is 250 units.
  hit.distance = fraction * length;
  return hit;
}

namespace {

// length is the distance between from and to, kept to turn fractions back into units.
struct RayRequest {
  b2Vec2 from, to;
  float length = 0.0f;
};

// Unit direction and cut length, or false for a ray that cannot be cast.
bool MakeRay(b2Vec2 origin, b2Vec2 direction, float distance, RayRequest& out) {
  float len = direction.Length();
  // Refuses zero, infinite and NaN directions; the comparison is negated so that NaN fails too.
  if (!Finite(origin) || !(len > 0.0f) || !std::isfinite(len)) return false;
  float cut = std::min(distance, Physics2D::kMaxCastDistance);
  // A NaN distance passes through std::min unchanged and is refused here, along with zero and
  // negative ones.
  if (!(cut > 0.0f)) return false;
  out.from = origin;
  // For direction (3, 4) and distance 10, len is 5 and the factor 2, so the ray ends at origin +
  // (6, 8).
  out.to = origin + (cut / len) * direction;
  out.length = cut;
  return true;
}

}  // namespace

RaycastHit2D PhysicsScene2D::Raycast(b2Vec2 origin, b2Vec2 direction, float distance,
                                     std::uint32_t mask) {
  RayRequest ray;
  if (!MakeRay(origin, direction, distance, ray)) return {};
  Sync();
  struct Closest : b2RayCastCallback {
    const PhysicsScene2D* scene;
    std::uint32_t mask;
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1.0f;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
      // To Box2D, -1 means to ignore this fixture and go on with the ray unclipped.
      if (!scene->Accepts(f, mask)) return -1.0f;
      fixture = f;
      point = p;
      normal = n;
      fraction = t;
      return t;  // clip: only nearer hits from here on
    }
  } cb;
  cb.scene = this;
  cb.mask = mask;
  world->RayCast(&cb, ray.from, ray.to);
  if (!cb.fixture) return {};
  return MakeHit(cb.fixture, cb.point, cb.normal, cb.fraction, ray.length);
}

std::vector<RaycastHit2D> PhysicsScene2D::RaycastAll(b2Vec2 origin, b2Vec2 direction,
                                                     float distance, std::uint32_t mask) {
  RayRequest ray;
  if (!MakeRay(origin, direction, distance, ray)) return {};
  Sync();
  struct Hit {
    b2Fixture* fixture;
    b2Vec2 point, normal;
    float fraction;
  };
  struct All : b2RayCastCallback {
    const PhysicsScene2D* scene;
    std::uint32_t mask;
    std::vector<Hit> hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
      if (!scene->Accepts(f, mask)) return -1.0f;
      // A composite reports once, at its nearest shape.
      const Collider2D* c = ReporterOf(f);
      // When a nearer shape of the same collider turns up later, it replaces the earlier hit.
      auto same = std::find_if(hits.begin(), hits.end(), [c](const Hit& h) { return ReporterOf(h.fixture) == c; });
      if (same == hits.end())
        hits.push_back({f, p, n, t});
      else if (t < same->fraction)
        *same = {f, p, n, t};
      // Leaves the ray at full length, since farther hits are wanted too.
      return 1.0f;
    }
  } cb;
  cb.scene = this;
  cb.mask = mask;
  world->RayCast(&cb, ray.from, ray.to);
  // Box2D reports fixtures in no set order. Equal fractions keep the order they were reported in.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
  std::vector<RaycastHit2D> out;
  out.reserve(cb.hits.size());
  for (const Hit& h : cb.hits) out.push_back(MakeHit(h.fixture, h.point, h.normal, h.fraction, ray.length));
  return out;
}

std::vector<Collider2D*> PhysicsScene2D::OverlapPoint(b2Vec2 point, std::uint32_t mask,
                                                      bool firstOnly) {
  if (!Finite(point)) return {};
  Sync();
  struct Query : b2QueryCallback {
    const PhysicsScene2D* scene;
    std::uint32_t mask;
    b2Vec2 point;
    bool firstOnly;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
      if (!scene->Accepts(f, mask) || !f->TestPoint(point)) return true;
      Collider2D* c = ReporterOf(f);
      if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
      // Returning false ends the query, so firstOnly stops at the first match.
      return !firstOnly;
    }
  } cb;
  cb.scene = this;
  cb.mask = mask;
  cb.point = point;
  cb.firstOnly = firstOnly;
  // The small box only gathers candidates; TestPoint decides.
  b2AABB box;
  box.lowerBound = point - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = point + b2Vec2(1e-4f, 1e-4f);
  world->QueryAABB(&cb, box);
  // found is a member of a local object and would be copied without the explicit move.
  return std::move(cb.found);
}

std::vector<Collider2D*> PhysicsScene2D::OverlapCircle(b2Vec2 center, float radius,
                                                       std::uint32_t mask, bool firstOnly) {
  // A radius of 0 is allowed; negative, infinite and NaN ones find nothing.
  if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return {};
  Sync();
  struct Query : b2QueryCallback {
    const PhysicsScene2D* scene;
    std::uint32_t mask;
    b2CircleShape circle;
    b2Transform identity;
    bool firstOnly;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
      if (!scene->Accepts(f, mask)) return true;
      Collider2D* c = ReporterOf(f);
      // Skips the costlier shape test for further fixtures of a collider already found.
      if (std::find(found.begin(), found.end(), c) != found.end()) return true;
      const b2Shape* shape = f->GetShape();
      // A chain shape has one child per edge, and each has to be tested by itself.
      for (int child = 0; child < shape->GetChildCount(); ++child)
        if (b2TestOverlap(shape, child, &circle, 0, f->GetBody()->GetTransform(), identity)) {
          found.push_back(c);
          return !firstOnly;
        }
      return true;
    }
  } cb;
  cb.scene = this;
  cb.mask = mask;
  cb.circle.m_p = center;
  cb.circle.m_radius = radius;
  // The circle's centre is already in world coordinates, so its transform has to do nothing.
  cb.identity.SetIdentity();
  cb.firstOnly = firstOnly;
  // The bounding square also takes in fixtures near its corners, outside the circle; the overlap
  // test above drops them.
  b2AABB box;
  box.lowerBound = center - b2Vec2(radius, radius);
  box.upperBound = center + b2Vec2(radius, radius);
  world->QueryAABB(&cb, box);
  return std::move(cb.found);
}

}  // namespace platform
