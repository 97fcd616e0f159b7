#pragma once
// The 3D physics world of one Engine: a Bullet dynamics world for simulation plus our own
// bounding-volume tree and exact shape tests for scene queries. It is created on first use
// (a collider, a body or a Physics call) for Engine::Current(), steps in that engine's fixed
// step (EnginePhase::FixedStep, Time::fixedDeltaTime) and goes away with the engine.
//
// Each step: game-side changes are synced in (moved Transforms, switched colliders, new
// bodies), the world advances one fixed step, dynamic bodies write their pose back to their
// Transforms, and contact and trigger callbacks are collected and then delivered, so that
// listeners may create and destroy objects freely.
//
// Queries see collider poses as of the last sync. A sync runs before every step and before the
// first query after a frame starts or a step ran; changes made through collider and body
// methods (size, enable, ...) are seen at once. Call SyncTransforms() (Physics::SyncTransforms)
// after moving Transforms by hand if a query in the same update must see them, or set
// autoSyncTransforms to sync before every query (one pass over all colliders each time).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics3d/query_space.h"
#include "platform/physics3d/raycast_hit.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace platform {

class Engine;
class Collider;
class Rigidbody;
struct ColliderRecord;
struct BodyRecord;
struct BulletParts;
struct PairState;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class PhysicsWorld3D {
 public:
  // The current engine's world, made on first use; null (with a log line) without an engine.
  static PhysicsWorld3D* Get();
  // The current engine's world if it exists already.
  static PhysicsWorld3D* Find();

  explicit PhysicsWorld3D(Engine* engine);
  ~PhysicsWorld3D();
  PhysicsWorld3D(const PhysicsWorld3D&) = delete;
  PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

  // One fixed step of dt seconds (the engine hook calls it with Time::fixedDeltaTime).
  void Step(float dt);
  void SyncTransforms();

  // Settings of this world.
  Vector3 Gravity() const { return gravity; }
  void SetGravity(Vector3 g);
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  bool LayersCollide(int layer1, int layer2) const {
    return (layerMatrix[layer1 & 31] >> (layer2 & 31)) & 1u;
  }
  bool queriesHitTriggers = true;
  bool queriesHitBackfaces = false;
  bool autoSyncTransforms = false;

  // Queries (see Physics for the public wrappers). Directions need not be unit length.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
               int layerMask, QueryTriggerInteraction triggers);
  void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                  QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);
  void SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                     int layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                  float maxDistance, int layerMask, QueryTriggerInteraction triggers);
  void OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers,
                     std::vector<Collider*>& out);
  bool CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers);

  // Colliders now in queries, how many of them the grid holds (the rest are in the tree), and
  // the tree's height (for tests and tools).
  int QueryColliderCount() const { return space.Count(); }
  int QueryGridColliderCount() const { return space.GridCount(); }
  int QueryTreeHeight() const { return space.TreeHeight(); }

  // The simulation world underneath, for engine tools and benchmarks only (game code never
  // touches Bullet), and the collider behind one of its objects.
  btDiscreteDynamicsWorld* NativeWorld();
  Collider* ColliderOf(const btCollisionObject* object, int childIndex = 0) const;

  // Component plumbing.
  void AddCollider(Collider* c);
  void DisableCollider(Collider* c);
  void DestroyCollider(Collider* c);
  void ColliderChanged(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void BodyChanged(Rigidbody* rb);

 private:
  friend class Rigidbody;

  void EnsureQuerySync();
  void RefreshQueryShape(ColliderRecord* rec);
  void RemoveQueryShape(ColliderRecord* rec);
  void SyncStructure();
  void SyncPoses();
  void RebuildBody(BodyRecord* b);
  void BuildSimulation(ColliderRecord* rec);
  void DetachFromBody(ColliderRecord* rec);
  void RemoveOwnObject(ColliderRecord* rec);
  void RefreshFilters();
  void WriteBack();
  void CollectAndDispatch();
  BodyRecord* ResolveBody(Collider* c) const;
  void MarkSubtreeDirty(Rigidbody* rb);
  void SetRecordBody(ColliderRecord* rec, BodyRecord* b);
  // Calls onHit(slot, ray, t, triangle, contact) for each collider the cast touches; contacts
  // are filled in only when kContacts (else null). nearestOnly prunes beyond the nearest hit.
  template <bool kContacts, class F>
  void SweepColliders(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers, bool nearestOnly, F&& onHit);
  // Calls onTouch(collider) for each collider the sphere touches; onTouch returns false to stop.
  template <class F>
  void OverlapColliders(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers,
                        F&& onTouch);

  Engine* engine;
  std::unique_ptr<BulletParts> bullet;
  QuerySpace space;
  std::vector<std::unique_ptr<ColliderRecord>> colliders;  // every registered collider
  std::vector<ColliderRecord*> enabled;                     // those in queries and simulation
  std::vector<ColliderRecord*> pending;                     // simulation side to (re)build
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::vector<PairState> pairs;  // touching pairs after the last step
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  unsigned layerMatrix[32];
  bool filtersDirty = false;
  std::uint64_t nextId = 1;
  std::uint64_t stepCount = 0;
  int syncedFrame = -1;
  std::uint64_t syncedStep = ~0ull;
  bool dispatching = false;
};

}  // namespace platform
