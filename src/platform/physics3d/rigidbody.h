#pragma once
// A simulated body. Dynamic bodies move under gravity, forces and contacts and write their pose
// back to the Transform after each fixed step; a Transform moved by game code teleports them.
// Kinematic bodies follow their Transform (their velocity comes from the motion) and push
// dynamic ones. The body's shape is the compound of the colliders attached to it; its centre of
// mass is the object's origin. Velocities are in world units per second, angular ones in
// radians per second.
#include "platform/core/component.h"
#include "platform/math/vector3.h"
#include "platform/physics3d/world_link.h"

namespace platform {

class PhysicsWorld3D;
struct BodyRecord;

enum class ForceMode {
  Force,           // continuous: spread over the next fixed step, scaled by mass
  Acceleration,    // continuous, mass ignored
  Impulse,         // at once, scaled by mass
  VelocityChange,  // at once, mass ignored
};

enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float Mass() const { return mass; }
  void SetMass(float value);  // clamped to at least 1e-7
  // Linear and angular damping per second (0 = none).
  float Drag() const { return drag; }
  void SetDrag(float value);
  float AngularDrag() const { return angularDrag; }
  void SetAngularDrag(float value);
  bool IsKinematic() const { return isKinematic; }
  void SetIsKinematic(bool value);
  bool UseGravity() const { return useGravity; }
  void SetUseGravity(bool value);
  RigidbodyConstraints Constraints() const { return constraints; }
  void SetConstraints(RigidbodyConstraints value);
  // Swept collision for fast small bodies (off by default).
  bool ContinuousCollision() const { return continuous; }
  void SetContinuousCollision(bool value);

  Vector3 Velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 w);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);  // body axes
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other) = default;  // copies settings, not the simulated state

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld3D;
  void ConfigChanged();
  void Release();

  WorldLink<BodyRecord> link;  // the world-side state; a copy starts detached
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool isKinematic = false;
  bool useGravity = true;
  bool continuous = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  // Kept while the body is not in a world (before its first enable, or while off).
  Vector3 pendingVelocity;
  Vector3 pendingAngularVelocity;
};

}  // namespace platform
