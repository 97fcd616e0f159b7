#pragma once
// Base of the 2D collision shapes. A collider puts its shapes on the nearest Rigidbody2D at or
// above its object, placed by its transform relative to that body; with no body above it, it is
// static geometry of its own that follows its transform. Marked usedByComposite, it hands its
// shapes to the CompositeCollider2D of its body instead, and the composite then stands for all
// of them in contacts, hits, trigger flag, material and density.
//
// Changes of shape, parent or local pose reach the physics world at the next sync (before each
// physics step and each query).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/physics2d/physics_material2d.h"

class b2Fixture;

namespace platform {

class Rigidbody2D;
class PhysicsScene2D;
class ShapeBuilder2D;
class CollisionListener2D;
struct BodyHost2D;

class Collider2D : public Component {
 public:
  Vector2 Offset() const { return offset; }
  void SetOffset(Vector2 value);
  bool IsTrigger() const { return isTrigger; }
  void SetIsTrigger(bool value);
  bool UsedByComposite() const { return usedByComposite; }
  void SetUsedByComposite(bool value);
  // Mass per unit area; read when the body takes its mass from its colliders.
  float Density() const { return density; }
  void SetDensity(float value);
  const PhysicsMaterial2D& Material() const { return material; }
  void SetMaterial(const PhysicsMaterial2D& value);

  // The body this collider moves with; null for static geometry.
  Rigidbody2D* AttachedRigidbody() const;
  // Whether the world point lies inside this collider's shapes (as last synced; edges have no
  // inside). A composite tests all the shapes it stands for.
  bool OverlapPoint(Vector2 point) const;

 protected:
  Collider2D() = default;
  void OnEnable() override;
  void OnDisable() override;

  // The geometry changed: shapes are rebuilt at the next sync.
  void MarkGeometryChanged();
  // Emits the shapes, through the builder that maps collider space to the body.
  virtual void BuildShapes(ShapeBuilder2D& builder) const = 0;
  virtual bool IsComposite() const { return false; }

 private:
  friend class PhysicsScene2D;
  friend class CompositeCollider2D;

  struct PoseLink {
    const Transform* transform;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  // Physics-world state of one instance; an Instantiate copy starts from none.
  struct State {
    State() = default;
    State(const State&) : State() {}
    State& operator=(const State&) { return *this; }

    std::uint32_t id = NextId();  // stable pair key, unlike addresses that get reused
    std::weak_ptr<PhysicsScene2D> scene;
    bool registered = false;
    bool dirty = true;
    int epoch = -1;
    BodyHost2D* host = nullptr;     // body carrying its shapes
    BodyHost2D* ownHost = nullptr;  // its own static body, when it has no Rigidbody2D
    Collider2D* reporter = nullptr; // itself, or the composite it feeds
    std::vector<b2Fixture*> fixtures;
    std::vector<Collider2D*> feeders;  // composites: colliders whose shapes they stand for
    // Where it was when built, to notice re-parenting and moves relative to the body.
    std::vector<const Transform*> ancestry;
    std::vector<PoseLink> links;
    Vector3 lossyScale;
    int layer = 0;  // its object's layer when last filtered
    // Contact callback receivers, re-read when an object's component list changes.
    Ref<GameObject> listenerObjects[2];
    std::size_t listenerCounts[2] = {0, 0};
    bool listenersValid = false;
    std::vector<std::pair<Ref<Component>, CollisionListener2D*>> listeners;
  };
  static std::uint32_t NextId();

  Vector2 offset;
  bool isTrigger = false;
  bool usedByComposite = false;
  float density = 1.0f;
  PhysicsMaterial2D material;
  State state;
};

}  // namespace platform
