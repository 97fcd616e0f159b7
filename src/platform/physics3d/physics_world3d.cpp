/*
 * Runs one 3D physics world per engine: Bullet simulates bodies and finds contacts, while a
 * separate query space answers casts and overlaps. A collider's record ties the two together,
 * holding its query slot as well as its Bullet shape and object. Changes to an enabled collider
 * refresh the query shape at once but queue the Bullet side, which SyncTransforms builds later. A
 * step syncs, simulates, writes poses back to the transforms and then delivers contact events, in
 * that order. Queries sync first when needed, gather candidates from the space and test each
 * exactly.
 */
#include "platform/physics3d/physics_world3d.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics3d/collision_listener.h"
#include "platform/physics3d/physics_records.h"
#include "platform/physics3d/rigidbody.h"

namespace platform {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// A pair starts touching at this separation and keeps touching up to kStayDistance, so a
// resting contact does not flicker between enter and exit.
constexpr float kEnterDistance = 1e-3f;
// At a separation of 0.005 a pair that touched last step goes on touching, while a new pair has
// not entered yet.
constexpr float kStayDistance = 1e-2f;

struct WorldSlot {
  Engine* engine;
  std::unique_ptr<PhysicsWorld3D> world;
};
// A function-local static is built on first use, so the list exists whenever the first world is
// asked for.
std::vector<WorldSlot>& Slots() {
  static std::vector<WorldSlot> slots;
  return slots;
}

// A layer outside 0..31 is treated as layer 0, which keeps the shift defined and the result
// nonzero.
unsigned LayerBit(int layer) { return (layer >= 0 && layer < 32) ? 1u << layer : 1u; }

// Each column is the image of one local axis, so its length is the world scale along that axis
// whatever the rotation. The sign is lost: a mirrored axis with scale -2 gives 2.
Vector3 ColumnLengths(const Matrix4x4& m) {
  auto len = [&](int c) {
    return std::sqrt(m.Get(0, c) * m.Get(0, c) + m.Get(1, c) * m.Get(1, c) + m.Get(2, c) * m.Get(2, c));
  };
  return {len(0), len(1), len(2)};
}

bool Finite(const Aabb& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) &&
         std::isfinite(b.max.x) && std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

// Leaves out the scale, since a Bullet transform holds only rotation and position; MakeShape puts
// the scale into the shapes instead.
btTransform PoseOf(const Transform* t) {
  Quaternion q = t->Rotation();
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(t->Position()));
}

// The collider's own frame: its object's rotation, at its scaled centre.
btTransform ColliderPose(const ColliderRecord* rec) {
  const Transform* t = rec->owner->transform;
  Quaternion q = t->Rotation();
  Vector3 c = t->LocalToWorldMatrix().MultiplyPoint3x4(rec->owner->Geometry().center);
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(c));
}

// The tolerance is 1e-6 up to a scale of 1 and grows with a beyond that, so 100 allows 1e-4. It
// keeps rounding in the matrix of a turning object from forcing a new shape.
bool SameScale(Vector3 a, Vector3 b) {
  auto close = [](float x, float y) { return std::fabs(x - y) <= 1e-6f * std::max(1.0f, std::fabs(x)); };
  return close(a.x, b.x) && close(a.y, b.y) && close(a.z, b.z);
}

// The collider behind one side of a contact: the shape chain of the wrapper leads to the
// collider's own shape (compound children and mesh triangles sit below it).
ColliderRecord* RecordOfWrapper(const btCollisionObjectWrapper* w) {
  // Climbs from the innermost shape outwards. MakeShape puts the record on the collider's own
  // shape, and body compounds carry no pointer, so the climb ends at the collider and not at its
  // body.
  for (; w; w = w->m_parent)
    if (void* p = w->getCollisionShape()->getUserPointer()) return static_cast<ColliderRecord*>(p);
  return nullptr;
}

// Bullet calls this for new contact points of objects flagged CF_CUSTOM_MATERIAL_CALLBACK, which
// both BuildSimulation and RebuildBody set. It records which compound child was hit, for
// RecordOfPoint to read after the step, and replaces the combined friction and bounciness with
// plain averages: 0.2 against 0.6 gives 0.4.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
  ColliderRecord* r0 = RecordOfWrapper(w0);
  ColliderRecord* r1 = RecordOfWrapper(w1);
  if (!r0 || !r1 || !r0->owner || !r1->owner) return false;
  // The tag is needed because Bullet also uses these fields for mesh parts and triangle numbers;
  // an index without it must not be read as a child index.
  cp.m_partId0 = r0->isChild ? kChildIndexTag : -1;
  cp.m_index0 = r0->isChild ? r0->childIndex : -1;
  cp.m_partId1 = r1->isChild ? kChildIndexTag : -1;
  cp.m_index1 = r1->isChild ? r1->childIndex : -1;
  cp.m_combinedFriction = 0.5f * (r0->owner->Friction() + r1->owner->Friction());
  cp.m_combinedRestitution = 0.5f * (r0->owner->Bounciness() + r1->owner->Bounciness());
  return true;
}

// Who takes part in a broad-phase pair, read from our tags.
struct Party {
  bool ours = false;
  bool live = false;
  int layer = 0;
  bool trigger = false;
  const BodyRecord* body = nullptr;  // the body it belongs to (any kind)
  bool dynamic = false;
};

// Reads the layers cached in the records, so the answer matches the last sync and not a layer
// changed since. An object without one of the two tags comes back with ours false, and a disabled
// collider with live false.
Party Describe(const btCollisionObject* o) {
  Party p;
  if (o->getUserIndex() == kColliderObjectTag) {
    auto* rec = static_cast<const ColliderRecord*>(o->getUserPointer());
    p.ours = true;
    p.live = rec && rec->owner && rec->enabled;
    if (!p.live) return p;
    p.layer = rec->seenLayer;
    p.trigger = rec->owner->IsTrigger();
    p.body = rec->body;
  } else if (o->getUserIndex() == kBodyObjectTag) {
    auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
    p.ours = true;
    p.live = b && b->owner && b->inWorld;
    if (!p.live) return p;
    p.layer = b->layer;
    p.body = b;
    // A kinematic body counts as a body but not as dynamic, which is the difference PairFilter
    // needs between trigger pairs and solid pairs.
    p.dynamic = !b->kinematic;
  }
  return p;
}

// One of our static colliders: an own object without a body (followers and children have one).
bool OwnStatic(const btCollisionObject* o) {
  return o->getUserIndex() == kColliderObjectTag && o->isStaticObject() && !o->isKinematicObject();
}

class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld3D* w) : world(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Neither side has a body, so the rules below refuse the pair: say so without looking up
    // the colliders (moving sequins meet their neighbours' boxes all the time).
    if (OwnStatic(o0) && OwnStatic(o1)) return false;
    Party a = Describe(o0);
    Party b = Describe(o1);
    // With a foreign object on either side Bullet's usual group and mask test decides; for two of
    // our own objects those fields play no part here.
    if (!a.ours || !b.ours)
      return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
             (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
    // DisableCollider leaves the Bullet object in the world, so this test is what keeps a disabled
    // collider from gaining new pairs.
    if (!a.live || !b.live) return false;
    // Keeps a trigger follower from reporting the solid colliders of its own body.
    if (a.body && a.body == b.body) return false;
    if (!world->LayersCollide(a.layer, b.layer)) return false;
    // Triggers need a body on one side (kinematic will do); solid contacts a dynamic body.
    if (a.trigger || b.trigger) return a.body || b.body;
    // A kinematic platform against a static wall is refused here, while the same platform with a
    // trigger passed on the line above.
    return a.dynamic || b.dynamic;
  }

 private:
  const PhysicsWorld3D* world;
};

// Removes every pair of one object from the pair cache, waking whatever it touched.
class PairCleaner : public btOverlapCallback {
 public:
  explicit PairCleaner(btBroadphaseProxy* p) : proxy(p) {}
  // Returning true tells the pair cache to remove the pair, and its contact manifold goes with it.
  bool processOverlap(btBroadphasePair& pair) override {
    if (pair.m_pProxy0 != proxy && pair.m_pProxy1 != proxy) return false;
    btBroadphaseProxy* other = pair.m_pProxy0 == proxy ? pair.m_pProxy1 : pair.m_pProxy0;
    // A body asleep on a floor that has just been disabled has to wake, or it would stay hanging
    // in the air.
    static_cast<btCollisionObject*>(other->m_clientObject)->activate();
    return true;
  }

 private:
  btBroadphaseProxy* proxy;
};

// Bullet refreshes the box of every active object each step, and a static collision object
// counts as active forever. Ours move only when SyncPoses, WriteBack or BuildSimulation moves
// them, and those update the box right then. Skipping them here saves thousands of box updates
// a step, and lets the broad phase move the still ones into its tree of fixed objects instead
// of taking every sequin back into the moving tree each step. Everything else is as Bullet's.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override {
    const bool force = getForceUpdateAllAabbs();
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      // This comes before the force test, so even a forced pass skips static colliders. Code that
      // moves one must call updateSingleAabb or Refilter itself, or the broad phase keeps the old
      // box.
      if (OwnStatic(o)) continue;
      if (force || o->isActive()) updateSingleAabb(o);
    }
  }
};

}  // namespace

// ---- lifetime ----

PhysicsWorld3D* PhysicsWorld3D::Find() {
  // Looks up without creating, unlike Get, so it gives null until a world has been made for the
  // current engine.
  Engine* e = Engine::Current();
  for (auto& s : Slots())
    if (s.engine == e) return s.world.get();
  return nullptr;
}

PhysicsWorld3D* PhysicsWorld3D::Get() {
  Engine* e = Engine::Current();
  // The message is logged once per process, since each physics call made without an engine would
  // come through here.
  if (!e) {
    static bool told = false;
    if (!told) Log::Error("Physics3D: no running engine, physics is off");
    told = true;
    return nullptr;
  }
  if (PhysicsWorld3D* w = Find()) return w;
  Slots().push_back(WorldSlot{e, std::make_unique<PhysicsWorld3D>(e)});
  // The raw pointer stays good when Slots grows, because the vector moves the unique_ptr and not
  // the world it owns. The step hook below depends on that.
  PhysicsWorld3D* world = Slots().back().world.get();
  // The hook owns the world's lifetime: when the engine drops its hooks the world goes too.
  std::shared_ptr<int> guard(new int(0), [e](int* p) {
    // Runs when the last copy of guard is gone. The local copy ends with this function, so from
    // then on the hook's lambda holds it, and erasing the slot destroys the world.
    delete p;
    std::erase_if(Slots(), [e](const WorldSlot& s) { return s.engine == e; });
  });
  // The floor of 1e-4 seconds keeps a fixedDeltaTime of zero from reaching the simulation as an
  // empty step.
  e->AddHook(EnginePhase::FixedStep,
             [world, guard] { world->Step(std::max(Time::fixedDeltaTime, 1e-4f)); }, 0);
  return world;
}

// Each Bullet part takes raw pointers to those made before it. BulletParts declares the world
// after the parts it uses, so destruction, which runs in reverse, ends the world before them.
PhysicsWorld3D::PhysicsWorld3D(Engine* owner) : engine(owner), bullet(std::make_unique<BulletParts>()) {
  // Bit b of row a says whether layers a and b collide; all ones lets everything collide at first.
  for (unsigned& row : layerMatrix) row = ~0u;
  bullet->configuration = std::make_unique<btDefaultCollisionConfiguration>();
  bullet->dispatcher = std::make_unique<btCollisionDispatcher>(bullet->configuration.get());
  bullet->broadphase = std::make_unique<btDbvtBroadphase>();
  bullet->solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  bullet->world = std::make_unique<DynamicsWorld>(
      bullet->dispatcher.get(), bullet->broadphase.get(), bullet->solver.get(),
      bullet->configuration.get());
  bullet->filter = std::make_unique<PairFilter>(this);
  bullet->world->getPairCache()->setOverlapFilterCallback(bullet->filter.get());
  // Static colliders are many and rarely move: we refresh their boxes ourselves (see
  // DynamicsWorld).
  bullet->world->setForceUpdateAllAabbs(false);
  bullet->world->setGravity(ToBt(gravity));
  // This is one global pointer for the whole process. The callback reads all it needs from the
  // records in the contact, so several worlds can share it.
  gContactAddedCallback = &OnContactAdded;
}

// The records own the Bullet objects, so each object leaves the Bullet world before its record is
// freed. Components may outlive the world, and resetting their links keeps them from using a dead
// record.
PhysicsWorld3D::~PhysicsWorld3D() {
  btDiscreteDynamicsWorld* w = bullet->world.get();
  for (auto& rec : colliders) {
    if (rec->object && rec->objectInWorld) w->removeCollisionObject(rec->object.get());
    if (rec->owner) rec->owner->link.Reset();
  }
  for (auto& b : bodies) {
    if (b->inWorld) w->removeRigidBody(b->body.get());
    if (b->owner) b->owner->link.Reset();
  }
  // Bodies go first because their compounds point at shapes that the collider records own.
  bodies.clear();
  colliders.clear();
}

// Syncs first, so the caller sees the current components and transforms in the Bullet world.
btDiscreteDynamicsWorld* PhysicsWorld3D::NativeWorld() {
  SyncTransforms();
  return bullet->world.get();
}

// The child index matters only for a body, whose one Bullet object stands for several colliders.
// An index outside the children gives null, as does an object without our tags.
Collider* PhysicsWorld3D::ColliderOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderObjectTag) {
    auto* rec = static_cast<const ColliderRecord*>(object->getUserPointer());
    return rec ? rec->owner : nullptr;
  }
  if (object->getUserIndex() == kBodyObjectTag) {
    auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
    if (b && childIndex >= 0 && childIndex < static_cast<int>(b->children.size()))
      return b->children[childIndex]->owner;
  }
  return nullptr;
}

// ---- settings ----

void PhysicsWorld3D::SetGravity(Vector3 g) {
  gravity = g;
  bullet->world->setGravity(ToBt(g));
  for (auto& b : bodies)
    if (b->inWorld && !b->kinematic) b->body->activate();
}

void PhysicsWorld3D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("Physics3D: IgnoreLayerCollision layers must be 0..31, got " + std::to_string(a) +
               " and " + std::to_string(b));
    return;
  }
  // Both rows change together so the matrix stays symmetric: for layers 3 and 5, row 3 loses bit 5
  // and row 5 loses bit 3.
  if (ignore) {
    layerMatrix[a] &= ~(1u << b);
    layerMatrix[b] &= ~(1u << a);
  } else {
    layerMatrix[a] |= 1u << b;
    layerMatrix[b] |= 1u << a;
  }
  // Pairs that already exist were filtered under the old matrix; RefreshFilters drops them at the
  // next sync.
  filtersDirty = true;
}

// Layers out of range count as not ignored.
bool PhysicsWorld3D::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !LayersCollide(a, b);
}

// ---- helpers on Bullet objects ----

namespace {

// An object that is not in the broad phase has no proxy and so no pairs to clean.
void CleanPairs(btDiscreteDynamicsWorld* w, btCollisionObject* o) {
  btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  if (!proxy) return;
  PairCleaner cleaner(proxy);
  w->getPairCache()->processAllOverlappingPairs(&cleaner, w->getDispatcher());
}

// Pairs are only filtered when they appear: after a filter input changed, drop the object's
// pairs and let the broad phase find the allowed ones again.
void Refilter(btDiscreteDynamicsWorld* w, btDbvtBroadphase* bp, btCollisionObject* o, int group) {
  btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  if (!proxy) return;
  CleanPairs(w, o);
  // GroupOf never gives 0, so an object refiltered through it takes part again even after
  // DisableCollider had cleared its group and mask.
  proxy->m_collisionFilterGroup = group;
  proxy->m_collisionFilterMask = group ? -1 : 0;
  btVector3 mn, mx;
  o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
  // The forced update searches for pairs even when the box is unchanged; a plain setAabb could
  // skip it, and the dropped pairs would not come back.
  bp->setAabbForceUpdate(proxy, mn, mx, w->getDispatcher());
}

int GroupOf(int layer) { return static_cast<int>(LayerBit(layer)); }

}  // namespace

// ---- component plumbing ----

void PhysicsWorld3D::AddCollider(Collider* c) {
  // A record outlives disabling and is freed by DestroyCollider or with the world, so a collider
  // enabled again keeps its id and its Bullet shape.
  ColliderRecord* rec = c->link.record;
  if (!rec) {
    auto owned = std::make_unique<ColliderRecord>();
    rec = owned.get();
    rec->owner = c;
    rec->transform = c->transform;
    rec->gameObject = c->gameObject;
    // Ids only grow and are not reused within a world. CollectAndDispatch orders contact pairs by
    // them, so an id must not change while its record lives.
    rec->id = nextId++;
    rec->index = colliders.size();
    colliders.push_back(std::move(owned));
    c->link.world = this;
    c->link.record = rec;
  }
  if (rec->enabled) return;
  rec->enabled = true;
  // Storing the position lets DisableCollider remove the entry without searching the list.
  rec->enabledIndex = enabled.size();
  enabled.push_back(rec);
  rec->seenParent = c->transform->Parent();
  // Queries can find the collider from here on, while its simulation side waits in pending for the
  // next sync.
  RefreshQueryShape(rec);
  // The flag keeps a record from standing in pending twice; whoever queues a record sets both
  // together.
  if (!rec->inPending) {
    rec->inPending = true;
    pending.push_back(rec);
  }
}

void PhysicsWorld3D::DisableCollider(Collider* c) {
  ColliderRecord* rec = c->link.record;
  if (!rec || !rec->enabled) return;
  rec->enabled = false;
  // Fills the gap with the last entry: removing A from A, B, C leaves C, B, and C takes over A's
  // index. The order of enabled therefore means nothing.
  ColliderRecord* last = enabled.back();
  enabled[rec->enabledIndex] = last;
  last->enabledIndex = rec->enabledIndex;
  enabled.pop_back();
  RemoveQueryShape(rec);
  // Leaves the simulation now; the Bullet object stays for a cheap return.
  if (rec->object && rec->objectInWorld) {
    // Dropping the pairs ends its contacts and wakes the neighbours. With group and mask at zero,
    // foreign objects that use Bullet's default test no longer pair with it either.
    CleanPairs(bullet->world.get(), rec->object.get());
    if (btBroadphaseProxy* p = rec->object->getBroadphaseHandle()) {
      p->m_collisionFilterGroup = 0;
      p->m_collisionFilterMask = 0;
    }
  }
  // The body's compound still holds the shape; the rebuild at the next sync leaves out disabled
  // members.
  if (rec->body && rec->isChild) rec->body->dirty = true;
}

// The order matters: disabling needs the record, the Bullet object and the body's compound must
// let go of the shape, and pending must forget the raw pointer, all before the record is freed at
// the end.
void PhysicsWorld3D::DestroyCollider(Collider* c) {
  ColliderRecord* rec = c->link.record;
  if (!rec) return;
  DisableCollider(c);
  RemoveOwnObject(rec);
  DetachFromBody(rec);
  if (rec->inPending) std::erase(pending, rec);
  c->link.Reset();
  std::size_t i = rec->index;
  // Swaps with the last record to avoid shifting the list, and corrects the index of the one that
  // moved.
  if (i != colliders.size() - 1) {
    colliders[i] = std::move(colliders.back());
    colliders[i]->index = i;
  }
  colliders.pop_back();
}

void PhysicsWorld3D::ColliderChanged(Collider* c) {
  ColliderRecord* rec = c->link.record;
  if (!rec) return;
  // Set even while the collider is disabled, so that its shape is built anew when it is next
  // enabled.
  rec->shapeDirty = true;
  if (!rec->enabled) return;
  RefreshQueryShape(rec);
  if (!rec->inPending) {
    rec->inPending = true;
    pending.push_back(rec);
  }
}

void PhysicsWorld3D::AddBody(Rigidbody* rb) {
  if (rb->link.record) return;
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord* b = owned.get();
  b->owner = rb;
  b->id = nextId++;
  // A rigid body needs a shape from the start. This empty compound serves until RebuildBody puts a
  // new one in its place.
  b->compound = std::make_unique<btCompoundShape>(true, 0);
  btRigidBody::btRigidBodyConstructionInfo info(rb->mass, nullptr, b->compound.get(),
                                                btVector3(0, 0, 0));
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(b);
  b->body->setUserIndex(kBodyObjectTag);
  bodies.push_back(std::move(owned));
  rb->link.world = this;
  rb->link.record = b;
  RebuildBody(b);
  // RemoveBody saves the velocities into the same two fields, so a body that is taken out and
  // added again carries on moving.
  b->body->setLinearVelocity(ToBt(rb->pendingVelocity));
  b->body->setAngularVelocity(ToBt(rb->pendingAngularVelocity));
  b->dirty = true;  // its colliders attach at the next sync
  // Colliders below this object may have been static or have belonged to a body higher up, so
  // their owner has to be worked out again.
  MarkSubtreeDirty(rb);
}

void PhysicsWorld3D::RemoveBody(Rigidbody* rb) {
  BodyRecord* b = rb->link.record;
  if (!b) return;
  // Read before the record goes, since the velocities live in the Bullet body.
  rb->pendingVelocity = FromBt(b->body->getLinearVelocity());
  rb->pendingAngularVelocity = FromBt(b->body->getAngularVelocity());
  if (b->inWorld) bullet->world->removeRigidBody(b->body.get());
  b->inWorld = false;
  for (ColliderRecord* m : b->members) {
    // Besides clearing the pointer this updates the query space, so later hits no longer name the
    // removed body.
    SetRecordBody(m, nullptr);
    m->isChild = false;
    m->childIndex = -1;
    // Queued members become static colliders or join a body higher up at the next sync, when
    // BuildSimulation resolves them again.
    if (m->owner && !m->inPending) {
      m->inPending = true;
      pending.push_back(m);
    }
  }
  b->members.clear();
  b->children.clear();
  // ResolveBody accepts only bodies with a record, so the reset makes it pass over this component
  // even while it is still attached to its object.
  rb->link.Reset();
  std::erase_if(bodies, [b](const std::unique_ptr<BodyRecord>& p) { return p.get() == b; });
}

void PhysicsWorld3D::BodyChanged(Rigidbody* rb) {
  // Only marks the body; several setting changes between two syncs cost a single RebuildBody.
  if (BodyRecord* b = rb->link.record) b->dirty = true;
}

void PhysicsWorld3D::MarkSubtreeDirty(Rigidbody* rb) {
  // Disabled colliders can be left out, because AddCollider queues them when they are enabled.
  for (ColliderRecord* rec : enabled) {
    if (rec->inPending) continue;
    if (rec->owner->transform->IsChildOf(rb->transform)) {
      rec->inPending = true;
      pending.push_back(rec);
    }
  }
}

BodyRecord* PhysicsWorld3D::ResolveBody(Collider* c) const {
  // Starts at the collider's own object and walks towards the root, so the nearest body wins over
  // those above it.
  for (const Transform* t = c->transform; t; t = t->Parent()) {
    for (auto& comp : t->gameObject->Components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (rb && rb->IsAlive() && rb->link.record) return rb->link.record;
    }
  }
  return nullptr;
}

// ---- query shapes ----

void PhysicsWorld3D::RefreshQueryShape(ColliderRecord* rec) {
  Collider* c = rec->owner;
  const Transform* t = c->transform;
  const ColliderGeometry& g = c->Geometry();
  // The slot is kept from one refresh to the next, and a new one is taken only after
  // RemoveQueryShape gave it back.
  if (rec->slot < 0) rec->slot = space.Allocate();
  QueryShape& q = space.Shape(rec->slot);
  space.Owner(rec->slot) = QueryOwner{c, rec->body ? rec->body->owner : nullptr, c->gameObject,
                                      c->transform, &rec->meshQuery, rec};
  MeshQuery& mq = rec->meshQuery;
  Aabb& aabb = rec->aabb;
  // Version and layer are noted before the shape is worked out, so SyncPoses refreshes the
  // collider again only after a later change.
  rec->seenVersion = t->Version();
  rec->seenLayer = c->gameObject->layer;
  const Matrix4x4& m = t->LocalToWorldMatrix();
  Vector3 s = ColumnLengths(m);
  Quaternion r = t->Rotation();
  bool present = true;
  switch (g.kind) {
    case ColliderShape::Box: {
      q.box.center = m.MultiplyPoint3x4(g.center);
      q.box.axis[0] = r * Vector3::Right();
      q.box.axis[1] = r * Vector3::Up();
      q.box.axis[2] = r * Vector3::Forward();
      // Size and radius may be negative, so their absolute value counts. A size of (2, 2, 2) under
      // a scale of (3, 1, 1) gives half sides of (3, 1, 1).
      q.box.half = {std::fabs(g.size.x) * 0.5f * s.x, std::fabs(g.size.y) * 0.5f * s.y,
                    std::fabs(g.size.z) * 0.5f * s.z};
      // Reach of the turned box along each world axis, summed over its three own axes. Half sides
      // of 1 turned 45 degrees about y reach 0.707 + 0.707 = 1.414 in x and z, and 1 in y.
      Vector3 e;
      for (int i = 0; i < 3; ++i)
        e[i] = std::fabs(q.box.axis[0][i]) * q.box.half.x + std::fabs(q.box.axis[1][i]) * q.box.half.y +
               std::fabs(q.box.axis[2][i]) * q.box.half.z;
      aabb = {q.box.center - e, q.box.center + e};
      break;
    }
    case ColliderShape::Sphere: {
      q.box.center = m.MultiplyPoint3x4(g.center);
      // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 under (1,
      // 3, 2) becomes 1.5. MakeShape follows the same rule, so queries and simulation agree.
      q.radius = std::fabs(g.radius) * std::max(s.x, std::max(s.y, s.z));
      Vector3 e(q.radius, q.radius, q.radius);
      aabb = {q.box.center - e, q.box.center + e};
      break;
    }
    case ColliderShape::Mesh: {
      mq.mesh = g.mesh.get();
      if (!mq.mesh || mq.mesh->TriangleCount() == 0) {
        present = false;
        break;
      }
      mq.toWorld = m;
      mq.toLocal = m.Inverse();
      // The root of the summed squares is never less than the true stretch, so a radius multiplied
      // by it covers enough in mesh space. For a uniform scale of 2 the inverse has 0.5 on its
      // diagonal, giving 0.866 where 0.5 would do; the surplus only brings more triangles to the
      // exact test.
      float f = 0.0f;
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) f += mq.toLocal.Get(row, col) * mq.toLocal.Get(row, col);
      mq.localStretch = std::sqrt(f);
      const Aabb& lb = mq.mesh->LocalBounds();
      // Encloses the transformed local box and not the vertices themselves, so the result may be
      // larger than the mesh but costs the same for any triangle count.
      Vector3 center = m.MultiplyPoint3x4((lb.min + lb.max) * 0.5f);
      Vector3 half = (lb.max - lb.min) * 0.5f, e;
      for (int row = 0; row < 3; ++row)
        e[row] = std::fabs(m.Get(row, 0)) * half.x + std::fabs(m.Get(row, 1)) * half.y +
                 std::fabs(m.Get(row, 2)) * half.z;
      aabb = {center - e, center + e};
      break;
    }
  }
  // An infinite or NaN box must not enter the query space, where comparisons with it would be
  // meaningless. The collider is looked at again after its next change.
  if (present && !Finite(aabb)) {
    Log::Warning("Physics3D: collider on " + c->gameObject->name +
                 " has a non-finite pose and is left out of queries");
    present = false;
  }
  if (!present) {
    RemoveQueryShape(rec);
    return;
  }
  // The space gets layer, kind and trigger flag along with the box, so that it can filter
  // candidates and hand back their kind without the collider being read.
  ShapeTag tag;
  tag.layerBit = LayerBit(rec->seenLayer);
  tag.kind = static_cast<std::uint8_t>(g.kind);
  tag.trigger = c->IsTrigger();
  space.Place(rec->slot, aabb, tag);
}

void PhysicsWorld3D::RemoveQueryShape(ColliderRecord* rec) {
  // May be called again without harm: a slot of -1 means there is nothing to release.
  if (rec->slot >= 0) space.Release(rec->slot);
  rec->slot = -1;
}

// The body is stored in the record and in the query owner. Changing it through here keeps the two
// equal, so that a hit names the body the collider really moves with.
void PhysicsWorld3D::SetRecordBody(ColliderRecord* rec, BodyRecord* b) {
  rec->body = b;
  if (rec->slot >= 0) space.Owner(rec->slot).rigidbody = b ? b->owner : nullptr;
}

// ---- simulation side ----

void PhysicsWorld3D::RemoveOwnObject(ColliderRecord* rec) {
  // The Bullet world holds a raw pointer, so the object leaves it before being freed.
  if (rec->object && rec->objectInWorld) bullet->world->removeCollisionObject(rec->object.get());
  rec->objectInWorld = false;
  rec->object.reset();
}

void PhysicsWorld3D::DetachFromBody(ColliderRecord* rec) {
  BodyRecord* b = rec->body;
  if (!b) return;
  if (rec->isChild) {
    // The compound has to release the shape here because callers may free or replace it next.
    if (rec->shape && rec->childIndex >= 0) b->compound->removeChildShape(rec->shape.get());
    std::erase(b->children, rec);
    for (std::size_t i = 0; i < b->children.size(); ++i) b->children[i]->childIndex = static_cast<int>(i);
    // Mass, inertia and child layout all depend on the set of children, so the body is rebuilt at
    // the next sync.
    b->dirty = true;
  }
  std::erase(b->members, rec);
  SetRecordBody(rec, nullptr);
  rec->isChild = false;
  rec->childIndex = -1;
}

namespace {

// Builds the shape with the scale s already applied. Sides and radii are held at 1e-4 or more, so
// a flat box still has thickness. Gives null for a mesh collider without triangles, which
// BuildSimulation handles.
std::unique_ptr<btCollisionShape> MakeShape(ColliderRecord* rec, Vector3 s, bool hull,
                                            std::unique_ptr<btTriangleMesh>& data) {
  const ColliderGeometry& g = rec->owner->Geometry();
  std::unique_ptr<btCollisionShape> shape;
  data.reset();
  switch (g.kind) {
    case ColliderShape::Box: {
      btVector3 half(std::max(std::fabs(g.size.x) * 0.5f * s.x, 1e-4f),
                     std::max(std::fabs(g.size.y) * 0.5f * s.y, 1e-4f),
                     std::max(std::fabs(g.size.z) * 0.5f * s.z, 1e-4f));
      shape = std::make_unique<btBoxShape>(half);
      break;
    }
    case ColliderShape::Sphere:
      shape = std::make_unique<btSphereShape>(
          std::max(std::fabs(g.radius) * std::max(s.x, std::max(s.y, s.z)), 1e-4f));
      break;
    case ColliderShape::Mesh: {
      const PhysicsMesh* mesh = g.mesh.get();
      if (!mesh || mesh->TriangleCount() == 0) return nullptr;
      const auto& v = mesh->Vertices();
      const auto& tri = mesh->Triangles();
      if (hull) {
        auto h = std::make_unique<btConvexHullShape>();
        // The false puts off the bounds update until all points are in. Every vertex goes into the
        // hull, even one that only a dropped triangle used.
        for (const Vector3& p : v) h->addPoint(ToBt(Vector3::Scale(p, s)), false);
        h->recalcLocalAabb();
        // Bullet's default margin is 0.04, which would hold small objects visibly apart.
        h->setMargin(0.001f);
        shape = std::move(h);
      } else {
        // The triangle shape refers to this data without owning it, so data goes into the record
        // and has to live as long as the shape.
        data = std::make_unique<btTriangleMesh>();
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3)
          data->addTriangle(ToBt(Vector3::Scale(v[tri[i]], s)), ToBt(Vector3::Scale(v[tri[i + 1]], s)),
                            ToBt(Vector3::Scale(v[tri[i + 2]], s)), false);
        shape = std::make_unique<btBvhTriangleMeshShape>(data.get(), true, true);
      }
      break;
    }
  }
  // This pointer is what RecordOfWrapper looks for when a contact is added.
  shape->setUserPointer(rec);
  return shape;
}

// Used only to share a body's mass among its children. The sphere factor is 4/3 pi; hulls and
// triangle meshes count as their bounding box.
float ShapeVolume(const ColliderRecord* rec) {
  const btCollisionShape* s = rec->shape.get();
  if (auto* box = dynamic_cast<const btBoxShape*>(s)) {
    btVector3 h = box->getHalfExtentsWithMargin();
    return 8.0f * h.x() * h.y() * h.z();
  }
  if (auto* sphere = dynamic_cast<const btSphereShape*>(s)) {
    float r = sphere->getRadius();
    return 4.18879f * r * r * r;
  }
  btVector3 mn, mx;
  s->getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 d = mx - mn;
  return std::max(d.x(), 1e-4f) * std::max(d.y(), 1e-4f) * std::max(d.z(), 1e-4f);
}

btVector3 ShapeInertia(const ColliderRecord* rec, float mass) {
  btCollisionShape* s = rec->shape.get();
  if (s->isConvex()) {
    btVector3 i;
    s->calculateLocalInertia(mass, i);
    return i;
  }
  // A shape that is not convex is treated as a solid box of its bounds: mass 12 and sides (1, 2,
  // 3) give (13, 10, 5). This happens when a body has just turned dynamic and its meshes are still
  // triangles until the next round of SyncStructure.
  btVector3 mn, mx;
  s->getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 d = mx - mn;
  float k = mass / 12.0f;
  return {k * (d.y() * d.y() + d.z() * d.z()), k * (d.x() * d.x() + d.z() * d.z()),
          k * (d.x() * d.x() + d.y() * d.y())};
}

}  // namespace

void PhysicsWorld3D::BuildSimulation(ColliderRecord* rec) {
  if (!rec->enabled || !rec->owner) return;
  Collider* c = rec->owner;
  BodyRecord* b = ResolveBody(c);
  bool trigger = c->IsTrigger();
  // A solid collider with a body becomes a child of the body's compound. A trigger with a body
  // gets its own object that follows the body, and a collider without a body gets a static object.
  bool wantChild = b && !trigger;
  Vector3 scale = ColumnLengths(c->transform->LocalToWorldMatrix());
  // Bullet's triangle mesh shape cannot be used on a moving dynamic body, so a solid mesh there
  // becomes a hull. Static, kinematic and trigger meshes keep their triangles unless marked
  // convex.
  bool wantHull = c->Geometry().kind == ColliderShape::Mesh &&
                  (c->Geometry().convex || (wantChild && !b->owner->IsKinematic()));
  rec->seenParent = c->transform->Parent();

  // Leaves the old body first, since the member and child lists must hold the collider in its
  // present role only.
  if (rec->body != b || rec->isChild != wantChild) DetachFromBody(rec);
  bool rebuild = !rec->shape || rec->shapeDirty || !SameScale(scale, rec->shapeScale) ||
                 rec->shapeHull != wantHull;
  if (rebuild) {
    // The compound points at the old shape, which is freed a few lines below.
    if (rec->isChild) DetachFromBody(rec);
    if (wantHull && !c->Geometry().convex && !rec->warnedHull) {
      rec->warnedHull = true;
      Log::Warning("Physics3D: non-convex MeshCollider on dynamic body " + c->gameObject->name +
                   " is simulated as its convex hull");
    }
    auto shape = MakeShape(rec, scale, wantHull, rec->triangleData);
    // The object is moved to the new shape before the assignment below destroys the old one.
    if (rec->object) rec->object->setCollisionShape(shape.get());
    rec->shape = std::move(shape);
    // Scale and hull choice are kept to tell later whether the shape still fits.
    rec->shapeScale = scale;
    rec->shapeHull = wantHull;
    rec->shapeDirty = false;
  }
  if (!rec->shape) {  // a mesh collider without a mesh
    RemoveOwnObject(rec);
    DetachFromBody(rec);
    return;
  }
  if (b && rec->body != b) {
    SetRecordBody(rec, b);
    // Members hold children and trigger followers alike, so WriteBack can refresh both after the
    // body has moved.
    b->members.push_back(rec);
  }
  if (wantChild) {
    // A child is simulated through the compound; an object of its own would collide a second time.
    RemoveOwnObject(rec);
    if (!rec->isChild) {
      rec->isChild = true;
      b->dirty = true;
    }
    return;
  }
  // Own object: static, or a trigger that follows its body.
  btDiscreteDynamicsWorld* w = bullet->world.get();
  bool follower = b != nullptr;
  // The role is set in the collision flags when the object is made, so a change of role needs a
  // new object.
  if (rec->object && (rec->objectFollower != follower || rec->objectTrigger != trigger)) RemoveOwnObject(rec);
  if (!rec->object) {
    rec->object = std::make_unique<btCollisionObject>();
    rec->object->setCollisionShape(rec->shape.get());
    rec->object->setUserPointer(rec);
    rec->object->setUserIndex(kColliderObjectTag);
    // A follower is kinematic and never sleeps, because its body moves it, and being kinematic
    // also keeps OwnStatic from matching it. Triggers report contacts but push nothing.
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= follower ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rec->object->setCollisionFlags(flags);
    if (follower) rec->object->setActivationState(DISABLE_DEACTIVATION);
    rec->objectFollower = follower;
    rec->objectTrigger = trigger;
  }
  rec->object->setWorldTransform(ColliderPose(rec));
  rec->object->setInterpolationWorldTransform(rec->object->getWorldTransform());
  rec->object->setFriction(c->Friction());
  rec->object->setRestitution(c->Bounciness());
  if (!rec->objectInWorld) {
    // The mask lets everything through because PairFilter makes the real choice.
    w->addCollisionObject(rec->object.get(), GroupOf(rec->seenLayer), -1);
    rec->objectInWorld = true;
  } else {
    // An object already in the world may have a new shape, pose or layer, or may be returning from
    // DisableCollider. Its pairs are dropped and found again under the present rules.
    w->updateSingleAabb(rec->object.get());
    Refilter(w, bullet->broadphase.get(), rec->object.get(), GroupOf(rec->seenLayer));
  }
}

void PhysicsWorld3D::RebuildBody(BodyRecord* b) {
  Rigidbody* rb = b->owner;
  btRigidBody* body = b->body.get();
  btDiscreteDynamicsWorld* w = bullet->world.get();
  // Bullet expects a body to be out of the world while its mass and kind change. It goes back in
  // near the end, when flags, mass and group are settled.
  if (b->inWorld) w->removeRigidBody(body);
  b->inWorld = false;
  bool kinematic = rb->IsKinematic();
  // A mesh child's shape depends on the body kind (triangles when kinematic, hull when dynamic).
  if (kinematic != b->kinematic)
    for (ColliderRecord* m : b->members)
      if (m->owner && m->owner->Geometry().kind == ColliderShape::Mesh && !m->inPending) {
        m->shapeDirty = true;
        m->inPending = true;
        pending.push_back(m);
      }
  b->kinematic = kinematic;

  // The compound lives in the body's frame, so each child's world pose is brought there by the
  // inverse.
  btTransform pose = PoseOf(rb->transform);
  btTransform inverse = pose.inverse();
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->members.size()));
  b->children.clear();
  for (ColliderRecord* m : b->members) {
    // Skips trigger followers, disabled colliders and those without a shape. The child index must
    // equal the position in both the compound and the children list, since RecordOfPoint looks
    // colliders up by it.
    if (!m->isChild || !m->enabled || !m->shape) continue;
    m->childIndex = static_cast<int>(b->children.size());
    compound->addChildShape(inverse * ColliderPose(m), m->shape.get());
    b->children.push_back(m);
  }
  // The body takes the new compound before the assignment below frees the old one.
  body->setCollisionShape(compound.get());
  b->compound = std::move(compound);

  int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (kinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    // Zero mass means infinite mass to Bullet: the body pushes others but is moved only through
    // its transform.
    body->setMassProps(0.0f, btVector3(0, 0, 0));
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    // Mass is shared out by volume: 10 units over boxes of volume 3 and 1 become 7.5 and 2.5.
    float mass = rb->Mass();
    float volume = 0.0f;
    for (ColliderRecord* m : b->children) volume += ShapeVolume(m);
    btVector3 inertia(0, 0, 0);
    for (ColliderRecord* m : b->children) {
      float part = volume > 0.0f ? mass * ShapeVolume(m) / volume : mass / b->children.size();
      btVector3 local = ShapeInertia(m, part);
      const btTransform& ct = b->compound->getChildTransform(m->childIndex);
      const btMatrix3x3& r = ct.getBasis();
      btVector3 c = ct.getOrigin();
      // Turns the child's inertia into the body's axes and adds the parallel axis term for its
      // offset: a part of mass 2 at (3, 0, 0) adds nothing about x and 18 about y and z. Only the
      // diagonal is kept, as Bullet takes three values. The centre of mass stays at the object's
      // origin, wherever the children lie.
      for (int j = 0; j < 3; ++j) {
        float v = 0.0f;
        for (int k = 0; k < 3; ++k) v += r[j][k] * r[j][k] * local[k];
        inertia[j] += v + part * (c.length2() - c[j] * c[j]);
      }
    }
    if (b->children.empty()) inertia = btVector3(1, 1, 1) * (0.1f * mass);
    body->setMassProps(mass, inertia);
    // Must be forced: the plain setter does not leave DISABLE_DEACTIVATION, which a formerly
    // kinematic body still has.
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0.0f);
  }
  body->updateInertiaTensor();
  // Bullet scales velocity by (1 - damping) to the power of the step time, so this form gives a
  // decay of exp(-drag * time). Drag 1 becomes a damping of 0.632 and leaves 0.368 of the speed
  // after one second; negative drag counts as 0.
  body->setDamping(1.0f - std::exp(-std::max(rb->Drag(), 0.0f)),
                   1.0f - std::exp(-std::max(rb->AngularDrag(), 0.0f)));
  body->setSleepingThresholds(0.1f, 0.1f);
  auto c = rb->Constraints();
  body->setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                  HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                  HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  body->setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                   HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                   HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
  // Swept tests start once a step moves the body more than a quarter of its smallest side, using a
  // sphere with a radius of a fifth of it. A smallest side of 0.4 gives 0.1 and 0.08. Without
  // children there are no bounds to take this from.
  if (rb->ContinuousCollision() && !b->children.empty()) {
    btVector3 mn, mx;
    b->compound->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 d = mx - mn;
    float smallest = std::min(d.x(), std::min(d.y(), d.z()));
    body->setCcdMotionThreshold(0.25f * smallest);
    body->setCcdSweptSphereRadius(0.2f * smallest);
  } else {
    // A threshold of zero turns the swept test off.
    body->setCcdMotionThreshold(0.0f);
  }
  if (rb->UseGravity())
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);

  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  b->layer = rb->gameObject->layer;
  w->addRigidBody(body, GroupOf(b->layer), -1);
  // The flag set above keeps Bullet from applying world gravity on adding but does not clear a
  // value the body already had.
  if (!rb->UseGravity()) body->setGravity(btVector3(0, 0, 0));
  b->inWorld = true;
  b->dirty = false;
  // The pose was just taken from the transform, so SyncPoses must not see it as a move.
  b->seenVersion = rb->transform->Version();
}

void PhysicsWorld3D::SyncStructure() {
  // Building one record can queue others (a body changing kind re-queues its meshes).
  for (int round = 0; round < 4; ++round) {
    std::vector<ColliderRecord*> work;
    work.swap(pending);
    // The flags are cleared for the whole batch before any building, so a record can be queued
    // again for the next round. Colliders go before bodies because BuildSimulation makes the
    // shapes and marks the bodies that RebuildBody then assembles.
    for (ColliderRecord* rec : work) rec->inPending = false;
    for (ColliderRecord* rec : work) BuildSimulation(rec);
    bool rebuilt = false;
    for (auto& b : bodies)
      if (b->dirty) {
        RebuildBody(b.get());
        rebuilt = true;
      }
    // Stops once a round finds nothing to do. Whatever is still queued after four rounds waits for
    // the next call.
    if (work.empty() && !rebuilt) break;
  }
}

void PhysicsWorld3D::RefreshFilters() {
  if (!filtersDirty) return;
  filtersDirty = false;
  btDiscreteDynamicsWorld* w = bullet->world.get();
  for (auto& b : bodies)
    if (b->inWorld) Refilter(w, bullet->broadphase.get(), b->body.get(), GroupOf(b->layer));
  // Static colliders need no pass of their own: every allowed pair has a body on at least one
  // side, so refiltering bodies and followers reaches them all.
  for (ColliderRecord* rec : enabled)
    if (rec->object && rec->objectInWorld && rec->objectFollower)
      Refilter(w, bullet->broadphase.get(), rec->object.get(), GroupOf(rec->seenLayer));
}

void PhysicsWorld3D::SyncPoses() {
  btDiscreteDynamicsWorld* w = bullet->world.get();
  for (auto& bp : bodies) {
    BodyRecord* b = bp.get();
    if (!b->inWorld) continue;
    const Transform* t = b->owner->transform;
    int layer = b->owner->gameObject->layer;
    if (layer != b->layer) {
      b->layer = layer;
      Refilter(w, bullet->broadphase.get(), b->body.get(), GroupOf(layer));
    }
    // WriteBack stores the version after its own write, so a difference here means something other
    // than the simulation moved the transform.
    if (t->Version() == b->seenVersion) continue;
    b->seenVersion = t->Version();
    btTransform pose = PoseOf(t);
    btRigidBody* body = b->body.get();
    // For a kinematic body the interpolation pose stays behind on purpose: Bullet takes the body's
    // velocity from the gap between the two poses, which is how a moving platform carries what
    // touches it.
    body->setWorldTransform(pose);
    if (!b->kinematic) {  // moved by game code: a teleport
      body->setInterpolationWorldTransform(pose);
      body->activate(true);
    }
    w->updateSingleAabb(body);
  }
  for (std::size_t i = 0; i < enabled.size(); ++i) {
    ColliderRecord* rec = enabled[i];
    const Transform* t = rec->transform;
    if (t->Version() == rec->seenVersion && rec->gameObject->layer == rec->seenLayer) continue;
    // Has to be read before RefreshQueryShape, which overwrites seenLayer.
    bool layerChanged = rec->gameObject->layer != rec->seenLayer;
    RefreshQueryShape(rec);
    // With a new parent, or a body that is no longer above it, the collider may belong to a
    // different body, which only BuildSimulation can settle.
    if (t->Parent() != rec->seenParent ||
        (rec->body && !t->IsChildOf(rec->body->owner->transform))) {
      if (!rec->inPending) {
        rec->inPending = true;
        pending.push_back(rec);
      }
      continue;
    }
    if (!rec->shape) continue;
    Vector3 scale = ColumnLengths(t->LocalToWorldMatrix());
    // The scale is part of the Bullet shape, so a new scale means a new shape and not just a new
    // pose.
    if (!SameScale(scale, rec->shapeScale)) {
      rec->shapeDirty = true;
      if (!rec->inPending) {
        rec->inPending = true;
        pending.push_back(rec);
      }
      continue;
    }
    if (rec->isChild && rec->body) {
      BodyRecord* b = rec->body;
      // The compound may not hold this child yet if its body still waits for a rebuild.
      if (rec->childIndex < 0 || rec->childIndex >= b->compound->getNumChildShapes()) continue;
      // When the whole body moved, the child's place relative to it is the same and the compound
      // is left alone. Only a shift beyond 1e-6 or a changed rotation updates the child and wakes
      // the body.
      btTransform local = PoseOf(b->owner->transform).inverse() * ColliderPose(rec);
      const btTransform& old = b->compound->getChildTransform(rec->childIndex);
      if ((old.getOrigin() - local.getOrigin()).length2() > 1e-12f ||
          !(old.getRotation() == local.getRotation())) {
        b->compound->updateChildTransform(rec->childIndex, local, true);
        b->body->activate();
      }
    } else if (rec->object && rec->objectInWorld) {
      rec->object->setWorldTransform(ColliderPose(rec));
      w->updateSingleAabb(rec->object.get());
      if (layerChanged) Refilter(w, bullet->broadphase.get(), rec->object.get(), GroupOf(rec->seenLayer));
    }
  }
}

void PhysicsWorld3D::SyncTransforms() {
  // The first pass gives new colliders and bodies their Bullet objects, so that SyncPoses can work
  // on them. SyncPoses may queue colliders with a new parent or scale, which the second pass
  // builds. Filters come last, when all objects are in the world.
  SyncStructure();
  SyncPoses();
  SyncStructure();
  RefreshFilters();
  syncedFrame = Time::frameCount;
  syncedStep = stepCount;
}

void PhysicsWorld3D::EnsureQuerySync() {
  // With automatic syncing off, the first query after a new frame or step still syncs. Transforms
  // moved later in the same frame stay unseen by queries until SyncTransforms is called.
  if (autoSyncTransforms || syncedFrame != Time::frameCount || syncedStep != stepCount)
    SyncTransforms();
  space.Maintain();
}

// ---- stepping ----

void PhysicsWorld3D::Step(float dt) {
  if (dispatching) return;  // a callback asked for a step: it would re-enter the dispatch
  SyncTransforms();
  // Events report the velocity at impact, and after the solver has run the bodies have already
  // bounced or stopped.
  for (auto& b : bodies)
    if (b->inWorld) b->preStepVelocity = b->body->getLinearVelocity();
  // Zero substeps makes Bullet take exactly one step of length dt, without saving up time of its
  // own.
  bullet->world->stepSimulation(dt, 0, dt);
  ++stepCount;
  // Poses are written before events go out, so listeners see the transforms where this step left
  // them.
  WriteBack();
  CollectAndDispatch();
}

void PhysicsWorld3D::WriteBack() {
  btDiscreteDynamicsWorld* w = bullet->world.get();
  for (auto& bp : bodies) {
    BodyRecord* b = bp.get();
    // A sleeping body has not moved, and kinematic bodies follow their transform and not the other
    // way round.
    if (!b->inWorld || b->kinematic || !b->body->isActive()) continue;
    const btTransform& pose = b->body->getWorldTransform();
    btQuaternion q = pose.getRotation();
    Transform* t = b->owner->transform;
    t->SetPositionAndRotation(FromBt(pose.getOrigin()), Quaternion(q.x(), q.y(), q.z(), q.w()));
    // Read after the write above, so the next SyncPoses does not take it for a teleport and wake
    // the body.
    b->seenVersion = t->Version();
    // The colliders moved along with the transform. Refreshing them here keeps queries made from
    // event callbacks correct and moves the trigger followers; compound children need no Bullet
    // update, as their place in the body is the same.
    for (ColliderRecord* m : b->members) {
      if (!m->enabled || m->owner->transform->Version() == m->seenVersion) continue;
      RefreshQueryShape(m);
      if (m->object && m->objectInWorld) {
        m->object->setWorldTransform(ColliderPose(m));
        w->updateSingleAabb(m->object.get());
      }
    }
  }
}

// ---- contacts ----

namespace {

struct RawContact {
  std::uint64_t lo, hi;
  bool trigger;
  ColliderRecord* a;  // id lo
  ColliderRecord* b;
  ContactPoint point;  // seen from a
  Vector3 impulse;     // on a
};

ColliderRecord* RecordOfPoint(const btCollisionObject* o, const btManifoldPoint& p, int side) {
  if (o->getUserIndex() == kColliderObjectTag) return static_cast<ColliderRecord*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObjectTag) return nullptr;
  auto* b = static_cast<BodyRecord*>(o->getUserPointer());
  int part = side == 0 ? p.m_partId0 : p.m_partId1;
  int index = side == 0 ? p.m_index0 : p.m_index1;
  if (part == kChildIndexTag && index >= 0 && index < static_cast<int>(b->children.size()))
    return b->children[index];
  // Without a child tag the collider is still certain if the body has just one child; otherwise
  // the point is given up.
  return b->children.size() == 1 ? b->children[0] : nullptr;
}

// Linear velocity of the body before the step, without the part its spin adds at the contact
// point. A collider without a body counts as at rest.
Vector3 VelocityOf(const ColliderRecord* r) {
  return r->body && r->body->inWorld ? FromBt(r->body->preStepVelocity) : Vector3();
}

bool Awake(const ColliderRecord* r) {
  return r->body && r->body->inWorld && !r->body->kinematic && r->body->body->isActive();
}

// A notification for one side, held until all contacts have been read. It uses Ref because an
// earlier listener may destroy the objects it names.
struct Delivery {
  enum Kind { Enter, Stay, Exit } kind;
  bool trigger;
  Ref<Collider> self, other;
  Ref<GameObject> selfObject, bodyObject;  // receivers
  Collision collision;
};

void Deliver(Delivery& d) {
  if (!d.self || !d.other) return;
  GameObject* targets[2] = {d.selfObject.Get(), d.bodyObject.Get()};
  // When the collider sits on the same object as its body, the listeners there are told once and
  // not twice.
  if (targets[1] == targets[0]) targets[1] = nullptr;
  for (GameObject* o : targets) {
    if (!o || !o->IsAlive() || !o->ActiveInHierarchy()) continue;
    Ref<GameObject> keep(o);
    // The size is read anew each time round and the target is checked through keep, because a
    // listener may add or remove components or destroy the object.
    for (std::size_t i = 0; keep && i < o->Components().size(); ++i) {
      Component* c = o->Components()[i].get();
      if (!c->IsAlive() || !c->Enabled()) continue;
      auto* l = dynamic_cast<CollisionListener*>(c);
      if (!l) continue;
      // An earlier listener in this same loop may have destroyed one of the colliders.
      if (!d.self || !d.other) return;
      if (d.trigger) {
        if (d.kind == Delivery::Enter) l->OnTriggerEnter(d.other.Get());
        else if (d.kind == Delivery::Stay) l->OnTriggerStay(d.other.Get());
        else l->OnTriggerExit(d.other.Get());
      } else {
        if (d.kind == Delivery::Enter) l->OnCollisionEnter(d.collision);
        else if (d.kind == Delivery::Stay) l->OnCollisionStay(d.collision);
        else l->OnCollisionExit(d.collision);
      }
    }
  }
}

// Describes the contact as self sees it, so the collider, object and body in the collision are
// those of the other side.
Delivery MakeDelivery(Delivery::Kind kind, bool trigger, Collider* self, Collider* other) {
  Delivery d{kind, trigger, self, other, self->gameObject, nullptr, {}};
  Rigidbody* selfBody = self->AttachedRigidbody();
  if (selfBody) d.bodyObject = selfBody->gameObject;
  Collision& c = d.collision;
  c.collider = other;
  c.thisCollider = self;
  c.rigidbody = other->AttachedRigidbody();
  c.gameObject = other->gameObject;
  c.transform = other->transform;
  return d;
}

}  // namespace

void PhysicsWorld3D::CollectAndDispatch() {
  std::vector<RawContact> raw;
  btCollisionDispatcher* dispatcher = bullet->dispatcher.get();
  int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      // Bullet keeps points for a while after surfaces part; those beyond the stay distance do not
      // count as touching.
      if (p.getDistance() > kStayDistance) continue;
      ColliderRecord* r0 = RecordOfPoint(o0, p, 0);
      ColliderRecord* r1 = RecordOfPoint(o1, p, 1);
      if (!r0 || !r1 || r0 == r1 || !r0->enabled || !r1->enabled || !r0->owner || !r1->owner) continue;
      RawContact c;
      // Puts the lower id first, so a pair has the same key whichever way Bullet lists it. With
      // ids 7 and 4 the sides swap, and the normal is flipped with them so that it still points
      // towards a.
      bool swap = r1->id < r0->id;
      c.a = swap ? r1 : r0;
      c.b = swap ? r0 : r1;
      c.lo = c.a->id;
      c.hi = c.b->id;
      // One trigger is enough to make it a trigger pair.
      c.trigger = r0->owner->IsTrigger() || r1->owner->IsTrigger();
      Vector3 n = FromBt(p.m_normalWorldOnB);  // from body 1 towards body 0
      if (swap) n = -n;
      c.point.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      c.point.normal = n;
      c.point.separation = p.getDistance();
      c.point.thisCollider = c.a->owner;
      c.point.otherCollider = c.b->owner;
      c.impulse = n * p.getAppliedImpulse();
      raw.push_back(c);
    }
  }
  // Brings the points of each pair together and into the same order as pairs, which the merge
  // below depends on. Trigger is part of the key, so a collider that turns into a trigger ends the
  // solid contact and starts a trigger one.
  std::sort(raw.begin(), raw.end(), [](const RawContact& x, const RawContact& y) {
    if (x.lo != y.lo) return x.lo < y.lo;
    if (x.hi != y.hi) return x.hi < y.hi;
    return x.trigger < y.trigger;
  });

  auto keyLess = [](std::uint64_t alo, std::uint64_t ahi, bool at, std::uint64_t blo, std::uint64_t bhi,
                    bool bt) {
    if (alo != blo) return alo < blo;
    if (ahi != bhi) return ahi < bhi;
    return at < bt;
  };

  std::vector<PairState> next;
  std::vector<Delivery> out;
  auto emitBoth = [&](Delivery::Kind kind, bool trigger, Collider* a, Collider* b,
                      const std::vector<ContactPoint>* points, Vector3 impulse, Vector3 relative) {
    Delivery da = MakeDelivery(kind, trigger, a, b);
    Delivery db = MakeDelivery(kind, trigger, b, a);
    if (points) {
      da.collision.contacts = *points;
      db.collision.contacts.reserve(points->size());
      // Copies each point for the other side, with the normal reversed and the two colliders
      // exchanged.
      for (ContactPoint p : *points) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
        db.collision.contacts.push_back(p);
      }
    }
    da.collision.impulse = impulse;
    db.collision.impulse = -impulse;
    da.collision.relativeVelocity = relative;
    db.collision.relativeVelocity = -relative;
    out.push_back(std::move(da));
    out.push_back(std::move(db));
  };

  std::size_t prev = 0;
  std::size_t i = 0;
  std::vector<ContactPoint> points;
  // Walks two sorted lists side by side: last step's pairs and this step's contacts. With (1,2)
  // and (1,5) before and (1,2) and (3,4) now, the first carries on, the second exits and the third
  // enters.
  while (i < raw.size() || prev < pairs.size()) {
    bool haveRaw = i < raw.size();
    bool havePrev = prev < pairs.size();
    if (havePrev && (!haveRaw || keyLess(pairs[prev].lo, pairs[prev].hi, pairs[prev].trigger,
                                         raw[i].lo, raw[i].hi, raw[i].trigger))) {
      // Touched last step, not now.
      PairState& s = pairs[prev++];
      // No exit is sent when one of the colliders has been destroyed.
      if (s.a && s.b) emitBoth(Delivery::Exit, s.trigger, s.a.Get(), s.b.Get(), nullptr, {}, {});
      continue;
    }
    // Gather this pair's points.
    std::size_t j = i;
    float nearest = kInf;
    Vector3 impulse;
    points.clear();
    while (j < raw.size() && raw[j].lo == raw[i].lo && raw[j].hi == raw[i].hi &&
           raw[j].trigger == raw[i].trigger) {
      nearest = std::min(nearest, raw[j].point.separation);
      points.push_back(raw[j].point);
      impulse += raw[j].impulse;
      ++j;
    }
    const RawContact& first = raw[i];
    i = j;
    bool wasTouching = havePrev && pairs[prev].lo == first.lo && pairs[prev].hi == first.hi &&
                       pairs[prev].trigger == first.trigger;
    // Triggers need a real overlap. A solid pair that touched before always passes, since points
    // beyond the stay distance were left out earlier, so the exit just below serves triggers that
    // have come apart by a small gap.
    bool touching = first.trigger ? nearest <= 0.0f
                                  : nearest <= (wasTouching ? kStayDistance : kEnterDistance);
    if (wasTouching) ++prev;
    if (!touching) {
      if (wasTouching)
        emitBoth(Delivery::Exit, first.trigger, first.a->owner, first.b->owner, nullptr, {}, {});
      continue;
    }
    // Pairs are added in key order, so the list is already sorted for the next step's merge.
    next.push_back(PairState{first.lo, first.hi, first.trigger, first.a->owner, first.b->owner});
    if (!first.trigger)
      std::erase_if(points, [](const ContactPoint& p) { return p.separation > kStayDistance; });
    // Speed of b as seen from a: if a rests and b falls at 5, a is told (0, -5, 0) and b the
    // opposite.
    Vector3 relative = VelocityOf(first.b) - VelocityOf(first.a);
    if (!wasTouching) {
      emitBoth(Delivery::Enter, first.trigger, first.a->owner, first.b->owner, &points, impulse, relative);
    } else if (Awake(first.a) || Awake(first.b)) {
      // When neither side is an awake dynamic body no stay is sent, but the pair is in next
      // already, so falling asleep does not cause an exit.
      emitBoth(Delivery::Stay, first.trigger, first.a->owner, first.b->owner, &points, impulse, relative);
    }
  }
  // The new state is stored before listeners run, and they run after the last use of Bullet's
  // manifolds, which their changes to the world could invalidate.
  pairs = std::move(next);

  dispatching = true;
  for (Delivery& d : out) Deliver(d);
  dispatching = false;
}

// ---- queries ----

template <bool kContacts, class F>
void PhysicsWorld3D::SweepColliders(Vector3 origin, float radius, Vector3 direction,
                                    float maxDistance, int layerMask,
                                    QueryTriggerInteraction triggers, bool nearestOnly, F&& onHit) {
  EnsureQuerySync();
  float len = direction.Magnitude();
  // Written as a negated comparison so that NaN is refused too; the tests on distance and radius
  // below do the same. An infinite maxDistance is allowed.
  if (!(len > 1e-12f) || !std::isfinite(len)) return;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return;
  if (!(maxDistance >= 0.0f) || !(radius >= 0.0f) || !std::isfinite(radius)) return;
  // The direction is brought to length 1, so that t along the ray is the distance reported to
  // callers.
  const SweepRay ray(origin, direction / len, radius);
  bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                     (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  const bool twoSided = queriesHitBackfaces;
  float maxT = maxDistance;
  // Boxes and spheres wait in lists for the tests that take a batch at a time; meshes are
  // swept one by one. Nearest-hit casts test what each run of the grid handed over before
  // asking for the next, so that maxT prunes the farther runs.
  constexpr int kPending = shapes::kBatch;
  int boxSlots[kPending], sphereSlots[kPending];
  int boxCount = 0, sphereCount = 0;
  auto test = [&](const int* slots, int count, bool box) {
    if (count == 0) return;
    const QueryShape* shape[kPending];
    for (int i = 0; i < count; ++i) shape[i] = &space.Shape(slots[i]);
    float t[kPending];
    shapes::BatchContacts contacts;
    shapes::BatchContacts* wanted = kContacts ? &contacts : nullptr;
    unsigned hits = box ? shapes::SweepBoxes(ray, maxT, shape, count, t, wanted)
                        : shapes::SweepSpheres(ray, maxT, shape, count, t, wanted);
    // Takes the set bits from lowest to highest, clearing one each time round: hits of binary 1010
    // give entries 1 and 3.
    for (; hits != 0; hits &= hits - 1) {
      const int i = std::countr_zero(hits);
      if constexpr (kContacts) {
        const shapes::Contact c = contacts[i];
        onHit(slots[i], ray, t[i], -1, &c);
      } else {
        onHit(slots[i], ray, t[i], -1, nullptr);
      }
      // Shortens the cast for later tests only. Hits of the same batch still arrive in slot order,
      // so the receiver has to compare distances itself.
      if (nearestOnly) maxT = std::min(maxT, t[i]);
    }
  };
  auto sweepMesh = [&](int slot) {
    const MeshQuery& mq = *space.Owner(slot).mesh;
    // The local direction is not brought to length 1, so the same t means the same point in mesh
    // space and in the world, and best can be used for both. The widened radius only picks
    // candidates.
    SweepRay local(mq.toLocal.MultiplyPoint3x4(ray.origin), mq.toLocal.MultiplyVector(ray.direction),
                   ray.radius * mq.localStretch);
    float best = maxT;
    int triangle = -1;
    const auto& v = mq.mesh->Vertices();
    const auto& tri = mq.mesh->Triangles();
    // Triangles are tested in world space, where the sphere is still round; under uneven scale it
    // would not be in mesh space.
    mq.mesh->ForTrianglesAlong(local, best, [&](int k) {
      Vector3 a = mq.toWorld.MultiplyPoint3x4(v[tri[3 * k]]);
      Vector3 b = mq.toWorld.MultiplyPoint3x4(v[tri[3 * k + 1]]);
      Vector3 c = mq.toWorld.MultiplyPoint3x4(v[tri[3 * k + 2]]);
      float x;
      // The first hit is taken even at exactly the maximum distance; after that only a nearer one
      // replaces it.
      if (shapes::SweepTriangle(ray, best, a, b, c, twoSided, x) && (triangle < 0 || x < best)) {
        best = x;
        triangle = k;
      }
    });
    if (triangle < 0) return;
    shapes::Contact contact;
    if (kContacts) {
      shapes::TriangleContact(ray, best, mq.toWorld.MultiplyPoint3x4(v[tri[3 * triangle]]),
                              mq.toWorld.MultiplyPoint3x4(v[tri[3 * triangle + 1]]),
                              mq.toWorld.MultiplyPoint3x4(v[tri[3 * triangle + 2]]), contact.point,
                              contact.normal);
    }
    onHit(slot, ray, best, triangle, kContacts ? &contact : nullptr);
    if (nearestOnly) maxT = best;
  };
  space.Sweep(ray, maxT, static_cast<unsigned>(layerMask), hitTriggers, [&](const unsigned* codes, int n) {
    int boxes = boxCount, spheres = sphereCount;  // kept in registers through the loop
    for (int k = 0; k < n; ++k) {
      const int slot = QueryGrid::SlotOf(codes[k]), kind = QueryGrid::KindOf(codes[k]);
      if (kind == static_cast<int>(ColliderShape::Mesh)) {
        sweepMesh(slot);
        continue;
      }
      // Into both lists, counted in one: no branch on the kind.
      const int box = kind == static_cast<int>(ColliderShape::Box);
      // The slot goes to the end of both lists but only the matching count moves on, so the next
      // entry overwrites the stray copy. After box 5 and sphere 8, the box list counts 5 and the
      // sphere list counts 8.
      boxSlots[boxes] = slot;
      sphereSlots[spheres] = slot;
      boxes += box;
      spheres += 1 - box;
      // Testing as soon as a list is full keeps the next write inside the array.
      if (boxes == kPending) {
        test(boxSlots, boxes, true);
        boxes = 0;
      }
      if (spheres == kPending) {
        test(sphereSlots, spheres, false);
        spheres = 0;
      }
    }
    if (nearestOnly) {
      // Runs come nearest first: a hit found now lets the grid skip the farther ones.
      test(boxSlots, boxes, true);
      test(sphereSlots, spheres, false);
      boxes = spheres = 0;
    }
    // A cast for all hits carries part-filled lists over to the next run, so batches are as full
    // as they can be; the two calls after the sweep handle the remainder. For nearest-hit casts
    // the lists are empty by then.
    boxCount = boxes;
    sphereCount = spheres;
  });
  test(boxSlots, boxCount, true);
  test(sphereSlots, sphereCount, false);
}

namespace {

// A hit on a slot; contact is where the cast met the shape, unless it started touching.
RaycastHit MakeHit(const QueryOwner& owner, const SweepRay& ray, float t, int triangle,
                   const shapes::Contact& contact) {
  RaycastHit h;
  h.distance = t;
  h.triangleIndex = triangle;
  // A sphere that starts out touching has no single first point of contact, so it reports its
  // origin and the reversed direction. Rays, with radius 0, keep the computed contact.
  if (t == 0.0f && ray.radius > 0.0f) {
    h.point = ray.origin;
    h.normal = -ray.direction;
  } else {
    h.point = contact.point;
    h.normal = contact.normal;
  }
  h.collider = owner.collider;
  h.rigidbody = owner.rigidbody;
  h.gameObject = owner.gameObject;
  h.transform = owner.transform;
  return h;
}

// Works out the contact of one known hit. SphereCast uses it for the winner alone, which spares
// contact work on hits that turn out farther away.
shapes::Contact ContactOf(const QueryShape& q, const QueryOwner& owner, ColliderShape kind,
                          const SweepRay& ray, float t, int triangle) {
  shapes::Contact c;
  switch (kind) {
    case ColliderShape::Sphere: shapes::SphereContact(ray, t, q.box.center, q.radius, c.point, c.normal); break;
    case ColliderShape::Box: shapes::BoxContact(ray, t, q.box, c.point, c.normal); break;
    case ColliderShape::Mesh: {
      const MeshQuery& mq = *owner.mesh;
      const auto& v = mq.mesh->Vertices();
      const auto& tri = mq.mesh->Triangles();
      shapes::TriangleContact(ray, t, mq.toWorld.MultiplyPoint3x4(v[tri[3 * triangle]]),
                              mq.toWorld.MultiplyPoint3x4(v[tri[3 * triangle + 1]]),
                              mq.toWorld.MultiplyPoint3x4(v[tri[3 * triangle + 2]]), c.point, c.normal);
      break;
    }
  }
  return c;
}

}  // namespace

bool PhysicsWorld3D::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
  // A ray is a sphere cast with radius 0, so both share one path and one set of rules.
  return SphereCast(origin, 0.0f, direction, hit, maxDistance, layerMask, triggers);
}

void PhysicsWorld3D::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
  SphereCastAll(origin, 0.0f, direction, maxDistance, layerMask, triggers, out);
}

void PhysicsWorld3D::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                   int layerMask, QueryTriggerInteraction triggers,
                                   std::vector<RaycastHit>& out) {
  // Cleared before the sweep, so input that the sweep refuses leaves an empty list and not old
  // results.
  out.clear();
  SweepColliders<true>(origin, radius, direction, maxDistance, layerMask, triggers, false,
                       [&](int slot, const SweepRay& ray, float t, int tri, const shapes::Contact* c) {
                         out.push_back(MakeHit(space.Owner(slot), ray, t, tri, *c));
                       });
}

bool PhysicsWorld3D::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                                float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  int best = -1;
  float bestT = kInf;
  int bestTri = -1;
  std::optional<SweepRay> bestRay;
  SweepColliders<false>(origin, radius, direction, maxDistance, layerMask, triggers, true,
                        [&](int slot, const SweepRay& ray, float t, int tri, const shapes::Contact*) {
                          // Of two hits at the same distance the first one delivered stays. The
                          // ray is copied because it is a local of SweepColliders and is needed
                          // after that returns.
                          if (t < bestT || best < 0) {
                            best = slot;
                            bestT = t;
                            bestTri = tri;
                            bestRay = ray;
                          }
                        });
  if (best < 0) return false;
  // A caller that only wants to know whether something was hit passes null and saves the contact
  // work.
  if (hit) {
    const QueryOwner& owner = space.Owner(best);
    ColliderShape kind = owner.collider->Geometry().kind;
    *hit = MakeHit(owner, *bestRay, bestT, bestTri,
                   ContactOf(space.Shape(best), owner, kind, *bestRay, bestT, bestTri));
  }
  return true;
}

template <class F>
void PhysicsWorld3D::OverlapColliders(Vector3 center, float radius, int layerMask,
                                      QueryTriggerInteraction triggers, F&& onTouch) {
  EnsureQuerySync();
  if (!(radius >= 0.0f) || !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
    return;
  bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                     (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  Vector3 e(radius, radius, radius);
  Aabb box{center - e, center + e};
  space.Overlap(box, static_cast<unsigned>(layerMask), hitTriggers, [&](int slot, int kind) {
    const QueryShape& q = space.Shape(slot);
    const QueryOwner& owner = space.Owner(slot);
    bool touch = false;
    switch (static_cast<ColliderShape>(kind)) {
      case ColliderShape::Sphere:
        // Compares squares to avoid a root. Touching counts: radii of 1 and 2 at distance 3 give 9
        // <= 9.
        touch = (center - q.box.center).SqrMagnitude() <= (radius + q.radius) * (radius + q.radius);
        break;
      case ColliderShape::Box: touch = shapes::SphereTouchesBox(center, radius, q.box); break;
      case ColliderShape::Mesh: {
        const MeshQuery& mq = *owner.mesh;
        // The tree is searched with a box around the sphere in mesh space, widened by localStretch
        // so that no touching triangle is missed. The decision itself is made in world space.
        Vector3 lc = mq.toLocal.MultiplyPoint3x4(center);
        float lr = radius * mq.localStretch;
        Vector3 le(lr, lr, lr);
        const auto& v = mq.mesh->Vertices();
        const auto& tri = mq.mesh->Triangles();
        mq.mesh->ForTrianglesIn(Aabb{lc - le, lc + le}, [&](int k) {
          touch = shapes::SphereTouchesTriangle(center, radius, mq.toWorld.MultiplyPoint3x4(v[tri[3 * k]]),
                                                mq.toWorld.MultiplyPoint3x4(v[tri[3 * k + 1]]),
                                                mq.toWorld.MultiplyPoint3x4(v[tri[3 * k + 2]]));
          // One touching triangle is enough, so returning false ends the search of this mesh.
          return !touch;
        });
        break;
      }
    }
    // A collider that only its box brought here is passed over and the search goes on; for a real
    // touch the receiver decides whether to continue.
    return !touch || onTouch(owner.collider);
  });
}

void PhysicsWorld3D::OverlapSphere(Vector3 center, float radius, int layerMask,
                                   QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
  out.clear();
  OverlapColliders(center, radius, layerMask, triggers, [&](Collider* c) {
    out.push_back(c);
    return true;
  });
}

bool PhysicsWorld3D::CheckSphere(Vector3 center, float radius, int layerMask,
                                 QueryTriggerInteraction triggers) {
  bool found = false;
  OverlapColliders(center, radius, layerMask, triggers, [&](Collider*) {
    found = true;
    // The first touch answers the question, so the search stops there.
    return false;
  });
  return found;
}

}  // namespace platform
