#pragma once
// Rotation as a unit quaternion. Angles are in degrees; Euler angles apply Z, then X, then Y.
#include <cmath>

#include "platform/math/vector3.h"

namespace platform {

// x, y, z = axis * sin(angle / 2), w = cos(angle / 2). Defaults to the identity rotation.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // (a * b) rotates by b first, then by a.
  constexpr Quaternion operator*(Quaternion b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  constexpr Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
  // Rotates v (the quaternion is taken as unit length).
  constexpr Vector3 operator*(Vector3 v) const {
    Vector3 u(x, y, z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  // Same rotation (q and -q included), within about 0.16 degrees like the engine convention.
  constexpr bool operator==(Quaternion o) const { return Dot(*this, o) > 1.0f - 1e-6f || Dot(*this, o) < -(1.0f - 1e-6f); }
  constexpr bool Equals(Quaternion o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

  float Magnitude() const { return std::sqrt(Dot(*this, *this)); }
  // Unit length; a (nearly) zero quaternion gives the identity.
  Quaternion Normalized() const {
    float m = Magnitude();
    return m > 1e-6f ? Quaternion(x / m, y / m, z / m, w / m) : Identity();
  }
  // Works for non-unit quaternions too; zero gives the identity.
  static Quaternion Inverse(Quaternion q) {
    float sq = Dot(q, q);
    return sq > 1e-12f ? Quaternion(-q.x / sq, -q.y / sq, -q.z / sq, q.w / sq) : Identity();
  }
  Quaternion Inverse() const { return Inverse(*this); }
  // Angle in degrees between two rotations, 0..180.
  static float Angle(Quaternion a, Quaternion b);

  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Degrees; rotates about Z first, then X, then Y (q = qy * qx * qz).
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Degrees, each in [0, 360). At x = 90 or 270 (gimbal lock) z is 0 and y carries the rest.
  Vector3 EulerAngles() const;
  // Angle in degrees [0, 360] and unit axis; the identity reports axis Right().
  void ToAngleAxis(float& degrees, Vector3& axis) const;

  // Forward (+Z) along forward, up as close to up as possible. Zero forward gives the identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // Shortest rotation taking direction from onto direction to.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  // Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear blend (cheaper, uneven speed); t clamped.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Steps from towards to by at most maxDegrees (negative moves away).
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
};

}  // namespace platform
