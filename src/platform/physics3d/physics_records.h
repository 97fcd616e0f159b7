#pragma once
// Internal to the physics module: the world-side state behind each collider and body, and the
// Bullet objects the world owns. Not for game code.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/matrix4x4.h"
#include "platform/physics3d/aabb_tree.h"
#include "platform/physics3d/collider.h"

namespace platform {

class GameObject;
class Transform;
class Rigidbody;
class PhysicsWorld3D;

// Tags on Bullet objects telling what their user pointer is.
enum : int { kColliderObjectTag = 0x3D01, kBodyObjectTag = 0x3D02 };
// Marks contact points whose index fields name our compound children.
constexpr int kChildIndexTag = 0x3D0C;

// A mesh collider's data for queries.
struct MeshQuery {
  const PhysicsMesh* mesh = nullptr;
  Matrix4x4 toWorld;
  Matrix4x4 toLocal;
  float localStretch = 1.0f;  // bound on how much toLocal lengthens a vector
};

struct BodyRecord;

struct ColliderRecord {
  Collider* owner = nullptr;
  // The owner's transform and object (fixed for a component's life), kept here so the pose
  // check of every step reads two objects per collider instead of three.
  const Transform* transform = nullptr;
  const GameObject* gameObject = nullptr;
  std::uint64_t id = 0;
  std::size_t index = 0;  // in the world's collider list
  bool enabled = false;
  std::size_t enabledIndex = 0;
  bool inPending = false;
  int slot = -1;  // in the world's query space while in queries
  MeshQuery meshQuery;
  Aabb aabb;
  unsigned seenVersion = 0;
  int seenLayer = 0;
  Transform* seenParent = nullptr;

  // Simulation side.
  BodyRecord* body = nullptr;  // the body it moves with (a child when solid, else a follower)
  bool isChild = false;
  int childIndex = -1;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> triangleData;
  Vector3 shapeScale;
  bool shapeHull = false;
  bool shapeDirty = true;
  bool warnedHull = false;
  std::unique_ptr<btCollisionObject> object;  // own object (static collider or trigger follower)
  bool objectInWorld = false;
  bool objectFollower = false;
  bool objectTrigger = false;
};

struct BodyRecord {
  Rigidbody* owner = nullptr;
  std::uint64_t id = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> members;   // every collider attached (children and followers)
  std::vector<ColliderRecord*> children;  // solid members, in compound order
  bool inWorld = false;
  bool dirty = true;
  bool kinematic = false;
  unsigned seenVersion = 0;
  int layer = 0;
  btVector3 preStepVelocity{0, 0, 0};
};

struct BulletParts {
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<btOverlapFilterCallback> filter;
};

// A touching pair remembered from one step to the next.
struct PairState {
  std::uint64_t lo = 0, hi = 0;
  bool trigger = false;
  Ref<Collider> a, b;  // a has id lo
};

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace platform
