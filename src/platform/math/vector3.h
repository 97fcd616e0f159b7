/*
 * Supplies three-component float arithmetic for positions, directions and scales, along with the
 * angle, projection and smoothing helpers built on it. Dot and Cross are the base of most
 * geometric helpers, while ClampMagnitude also serves SmoothDamp. Values are passed by copy;
 * SmoothDamp is the one helper that keeps state between calls, and that state lives in the
 * caller's velocity argument.
 */
#pragma once
// 3D vector value type. World axes: X right, Y up, Z forward (left-handed).
#include <cassert>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"

namespace platform {

// Three floats with the usual vector algebra; == tolerates a distance of 1e-5.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Explicit, so a 2D value does not turn into a 3D one unnoticed; ToVector2 drops z again.
  constexpr explicit Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
  constexpr Vector2 ToVector2() const { return {x, y}; }

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }

  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector; vectors too short to have a direction give zero.
  Vector3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Zero();
  }
  constexpr bool Equals(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }

  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr Vector3& operator/=(float s) { return *this = *this / s; }
  // Approximate, by squared distance; use Equals where the components must match exactly.
  constexpr bool operator==(Vector3 o) const { return (*this - o).SqrMagnitude() < 9.99999944e-11f; }

  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Plain cross product; with our left-handed axes Cross(Right, Up) == Forward.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    // Swapping a and b flips the sign, and parallel or zero inputs give zero.
    // Quaternion::LookRotation relies on that zero to detect an up vector parallel to forward.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, math::Clamp01(t)); }
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float sq = d.SqrMagnitude();
    // The zero test prevents 0 / 0 below when current is already at target. A negative maxDelta
    // fails the second test and steps away from target.
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    return current + d / std::sqrt(sq) * maxDelta;
  }
  // Unsigned angle in degrees, 0..180; 0 if either vector is (nearly) zero.
  static float Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Clamped because rounding can carry the cosine just outside [-1, 1], where acos gives NaN.
    return std::acos(math::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * math::Rad2Deg;
  }
  // Angle in degrees, signed by the direction of rotation about axis.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // Only the side that axis points to matters, not its length. Forward to Right about Up is +90,
    // since Cross(Forward, Right) is Up; about Down it is -90.
    return Angle(from, to) * math::Sign(Dot(axis, Cross(from, to)));
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.SqrMagnitude();
    return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
  }
  static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
    // onNormal may have any length because its squared length is divided out; a nearly zero one
    // gives zero.
    float sq = onNormal.SqrMagnitude();
    return sq < 1e-12f ? Zero() : onNormal * (Dot(v, onNormal) / sq);
  }
  // With a nearly zero normal Project returns zero, so v comes back unchanged.
  static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  // The normal must already be unit length; a normal of length 2 would make the correction four
  // times too large.
  static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
  }
  // Critically damped spring, see math::SmoothDamp; deltaTime is explicit.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = math::Infinity) {
    // Written as a negated test so that NaN is rejected along with zero and negative steps;
    // velocity stays as it was.
    if (!(deltaTime > 0.0f)) return current;
    // The lower bound keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Polynomial approximation of exp(-x): at x = 1 it gives 1 / 2.715 = 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limits how far away the spring sees its target, and so its speed. limitedTarget equals
    // target, up to rounding, when nothing is cut off.
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 limitedTarget = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    // The caller must pass the same velocity variable on each step. Going from x = 0 to 10 at
    // rest, with smoothTime 1 and deltaTime 0.5, change is -10 and temp -10, so velocity.x becomes
    // about 7.37 and the output about 2.63.
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = limitedTarget + (change + temp) * decay;
    // A positive dot product means output lies beyond target as seen from current; clearing
    // velocity then stops the spring from carrying on past it.
    if (Dot(target - current, output - target) > 0.0f) {  // never overshoot
      output = target;
      velocity = Zero();
    }
    return output;
  }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace platform
