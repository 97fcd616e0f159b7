#pragma once
// The Box2D world behind the 2D components, one per Engine: made on first use, stepped by the
// engine's fixed-step hook, and freed with the hook when the Engine goes. Before each step and
// query it syncs Box2D with the objects (colliders joining and leaving bodies, transforms moved
// by hand, masses); after the step it writes body poses to the transforms and turns the contacts
// Box2D reported during the step into callbacks. Engine-internal: game code uses the components
// and Physics2D.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/physics2d/collision2d.h"
#include "platform/physics2d/raycast_hit2d.h"

namespace platform {

class Collider2D;
class CollisionListener2D;
class CompositeCollider2D;
class Rigidbody2D;
class Transform;

// One Box2D body: a Rigidbody2D's, or the static body of a collider without one.
struct BodyHost2D {
  b2Body* body = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Collider2D* owner = nullptr;  // the collider owning a static body
  Transform* transform = nullptr;
  std::vector<Collider2D*> members;  // colliders whose shapes are on the body
  unsigned transformVersion = 0;
  bool readTransform = true;  // take the transform's pose at the next sync
  bool massDirty = true;
  bool pendingRefresh = false;  // type or enabled changed while the world was locked
  b2Vec2 writtenPosition{0.0f, 0.0f};
  float writtenAngle = 0.0f;
  bool hasMove = false, hasTurn = false;
  b2Vec2 moveTarget{0.0f, 0.0f};
  float turnTarget = 0.0f;
  b2Vec2 savedVelocity{0.0f, 0.0f};
  float savedAngularVelocity = 0.0f;
};

class PhysicsScene2D final : public b2ContactListener, public b2ContactFilter {
 public:
  PhysicsScene2D();
  ~PhysicsScene2D() override;
  PhysicsScene2D(const PhysicsScene2D&) = delete;
  PhysicsScene2D& operator=(const PhysicsScene2D&) = delete;

  // The running engine's scene, made (and hooked to the fixed step) on first use; null without
  // an engine. Peek never makes one.
  static std::shared_ptr<PhysicsScene2D> Acquire();
  static std::shared_ptr<PhysicsScene2D> Peek();

  void Step(float dt);
  // Everything: new and changed colliders, re-parented or moved shapes, teleports, masses.
  void Sync();
  // Only what was changed through the API (cheap; used before reading a body's mass).
  void SyncPending();

  // Bodies.
  BodyHost2D* AddRigidbody(Rigidbody2D* rb);
  void RemoveRigidbody(Rigidbody2D* rb);
  void RefreshBody(BodyHost2D* host);  // type, enabled, flags from the component
  void PrepareRead(BodyHost2D* host);  // pose and mass up to date
  void ApplyMass(BodyHost2D* host);
  b2Vec2 LocalCenter(BodyHost2D* host) const;
  void Teleport(BodyHost2D* host, b2Vec2 position, float angle);

  // Colliders.
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void MarkDirty(Collider2D* c);
  void UpdateMaterial(Collider2D* reporter);  // friction, bounciness, density in place
  void GenerateGeometry(CompositeCollider2D* composite);
  bool OverlapPoint(const Collider2D* c, b2Vec2 point);

  // Settings.
  b2World& World() { return *world; }
  bool queriesHitTriggers = true;
  std::uint32_t LayerMask(int layer) const { return layerMasks[layer]; }
  // Call Refilter() after a batch of changes.
  void SetLayerMask(int layer, std::uint32_t mask) { layerMasks[layer] = mask; }
  void Refilter();

  // Queries (they sync first).
  RaycastHit2D Raycast(b2Vec2 origin, b2Vec2 direction, float distance, std::uint32_t mask);
  std::vector<RaycastHit2D> RaycastAll(b2Vec2 origin, b2Vec2 direction, float distance,
                                       std::uint32_t mask);
  std::vector<Collider2D*> OverlapPoint(b2Vec2 point, std::uint32_t mask, bool firstOnly);
  std::vector<Collider2D*> OverlapCircle(b2Vec2 center, float radius, std::uint32_t mask,
                                         bool firstOnly);

  static Collider2D* ReporterOf(const b2Fixture* f);
  static BodyHost2D* HostOf(const b2Body* b);
  static int LayerOf(const Collider2D* c);
  bool Accepts(const b2Fixture* f, std::uint32_t mask) const;

 private:
  enum class Report { Enter, Stay, Exit };
  struct PairKey {
    std::uint32_t a, b;
    bool trigger;
    bool operator==(const PairKey&) const = default;
  };
  struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
      return std::hash<std::uint64_t>()((std::uint64_t(k.a) << 32 | k.b) * 2 + k.trigger);
    }
  };
  // Two colliders in touch through one or more Box2D contacts; a has the lower id.
  struct ContactPair {
    PairKey key;
    Ref<Collider2D> a, b;
    int count = 0;          // touching Box2D contacts
    bool reported = false;  // enter delivered, exit not yet
    std::vector<b2Contact*> contacts;
    b2Vec2 enterVelocity{0.0f, 0.0f};  // b's velocity minus a's when they met
  };
  struct PendingReport {
    std::size_t pair;
    Report kind;
  };

  // b2ContactListener, b2ContactFilter (called inside the step: bookkeeping only).
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  ContactPair* FindPair(b2Contact* contact, bool create, bool* swapped);

  bool NeedsRebuild(const Collider2D* c) const;
  void Rebuild(Collider2D* c);
  BodyHost2D* Resolve(Collider2D* c, Collider2D*& reporter);
  BodyHost2D* EnsureOwnHost(Collider2D* c);
  BodyHost2D* CreateHost(Transform* transform, b2BodyType type);
  void DestroyHost(BodyHost2D* host);
  void Attach(Collider2D* c, BodyHost2D* host, Collider2D* reporter);
  void Detach(Collider2D* c);
  void SyncPose(BodyHost2D* host);
  void SyncColliders(bool full);
  void RefilterIfLayerChanged(Collider2D* c);
  void ApplyMoves(float dt);
  void FinishMoves();
  void WriteTransforms();
  void Dispatch();
  void Deliver(const PendingReport& report, bool sideB);
  const std::vector<std::pair<Ref<Component>, CollisionListener2D*>>& ListenersOf(Collider2D* c);
  void FillCollision(const ContactPair& pair, bool sideB, Report kind);
  RaycastHit2D MakeHit(b2Fixture* f, b2Vec2 point, b2Vec2 normal, float fraction, float length) const;

  std::vector<std::unique_ptr<BodyHost2D>> hosts;
  std::vector<Collider2D*> colliders;
  int epoch = 0;  // bumped when bodies or composites come and go: every collider re-resolves
  std::uint32_t layerMasks[32];
  std::vector<ContactPair> pairs;
  std::unordered_map<PairKey, std::size_t, PairKeyHash> pairIndex;
  std::vector<PendingReport> reports;
  Collision2D collision;  // reused for every delivery
  // Last, so Box2D goes first and its final callbacks still find the bookkeeping.
  std::unique_ptr<b2World> world;
};

}  // namespace platform
