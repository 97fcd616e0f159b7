#pragma once
// A 2D body: makes its object and children move under the 2D physics world. Position is the
// transform's x and y, rotation its angle about z (degrees); the step writes both back to the
// transform, and moving the transform by hand teleports the body at the next sync. The colliders
// on the object and its children (down to a nested Rigidbody2D) give it its shape.
//
// By default the mass is 1 whatever the shapes, spread like the shapes; with useAutoMass it is
// the colliders' density times their area. Values set before the body joins the world (on a
// template, an inactive object) are kept and applied when it does.
#include <memory>

#include "platform/core/component.h"
#include "platform/math/vector2.h"

namespace platform {

class PhysicsScene2D;
struct BodyHost2D;

enum class RigidbodyType2D {
  Dynamic,    // moved by forces, gravity and contacts
  Kinematic,  // moved only by its velocity; pushes dynamic bodies, is not pushed
  Static,     // does not move
};

enum class ForceMode2D {
  Force,    // applied over the next physics step (mass * acceleration)
  Impulse,  // immediate change of momentum
};

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D BodyType() const { return bodyType; }
  // Keeps position and rotation; a static body loses its velocity.
  void SetBodyType(RigidbodyType2D value);
  // A body that is not simulated leaves the world: no motion, contacts or query hits.
  bool Simulated() const { return simulated; }
  void SetSimulated(bool value);
  float GravityScale() const { return gravityScale; }
  void SetGravityScale(float value);
  // Linear and angular damping.
  float Drag() const { return drag; }
  void SetDrag(float value);
  float AngularDrag() const { return angularDrag; }
  void SetAngularDrag(float value);
  bool FreezeRotation() const { return freezeRotation; }
  void SetFreezeRotation(bool value);
  // Continuous collision against every body, not only static ones (fast, small bodies).
  bool ContinuousCollision() const { return continuous; }
  void SetContinuousCollision(bool value);

  float Mass() const;
  void SetMass(float value);  // also turns useAutoMass off
  bool UseAutoMass() const { return useAutoMass; }
  void SetUseAutoMass(bool value);
  // Rotational inertia about the centre of mass.
  float Inertia() const;
  // Centre of mass relative to the body's position and rotation, and in world units.
  Vector2 CenterOfMass() const;
  Vector2 WorldCenterOfMass() const;

  Vector2 Velocity() const;
  void SetVelocity(Vector2 value);
  float AngularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);

  Vector2 Position() const;
  void SetPosition(Vector2 value);  // teleports body and transform now
  float Rotation() const;           // degrees
  void SetRotation(float degrees);
  // Reaches the target during the next step by velocity, so it pushes what is in the way.
  void MovePosition(Vector2 target);
  void MoveRotation(float degrees);

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsSleeping() const;
  void WakeUp();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsScene2D;
  struct State {
    State() = default;
    State(const State&) : State() {}
    State& operator=(const State&) { return *this; }

    std::weak_ptr<PhysicsScene2D> scene;
    BodyHost2D* host = nullptr;
    bool live = false;  // between OnEnable and OnDisable
    // Motion asked for before the body exists.
    Vector2 velocity;
    float angularVelocity = 0.0f;
  };
  // The scene and host when the body is in a running world.
  BodyHost2D* Host(std::shared_ptr<PhysicsScene2D>& scene) const;
  // Hands changed settings to the body.
  void Refresh();
  void Place(Vector2 position, float degrees);

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  bool simulated = true;
  float gravityScale = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool continuous = false;
  float mass = 1.0f;
  bool useAutoMass = false;
  State state;
};

}  // namespace platform
