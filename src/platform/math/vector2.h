/*
 * Supplies two-component float arithmetic as a small value type whose operators and static helpers
 * return new vectors. The helpers build on one another: lengths rest on SqrMagnitude, and Lerp
 * clamps t before handing over to LerpUnclamped. Plain division by a scalar is unguarded, so the
 * helpers that divide by a length rule out zero first.
 */
#pragma once
// 2D vector value type (UI positions, screen points, 2D physics).
#include <cassert>
#include <cmath>

#include "platform/math/mathf.h"

namespace platform {

// Two floats with the usual vector algebra; == tolerates a distance of 1e-5.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
  static constexpr Vector2 Up() { return {0, 1}; }
  static constexpr Vector2 Down() { return {0, -1}; }
  static constexpr Vector2 Left() { return {-1, 0}; }
  static constexpr Vector2 Right() { return {1, 0}; }

  // With asserts compiled out, an index other than 0 yields y.
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }

  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector; vectors too short to have a direction give zero.
  Vector2 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? Vector2(x / m, y / m) : Zero();
  }
  // Exact per component, unlike ==: (0, 0) and (0.000001, 0) are == but not Equals.
  constexpr bool Equals(Vector2 o) const { return x == o.x && y == o.y; }

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  constexpr Vector2& operator/=(float s) { return *this = *this / s; }
  // Compares the squared distance with the squared tolerance, which saves a square root. The
  // relation is not transitive, so it does not suit hashing or sorting keys.
  constexpr bool operator==(Vector2 o) const { return (*this - o).SqrMagnitude() < 9.99999944e-11f; }

  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, math::Clamp01(t)); }
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
  // Lands exactly on target once it is within maxDelta; a negative maxDelta moves away from it.
  // From (0, 0) to (3, 4) with maxDelta 2, the distance is 5 and the result (1.2, 1.6).
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float sq = d.SqrMagnitude();
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    return current + d / std::sqrt(sq) * maxDelta;
  }
  // Unsigned angle in degrees, 0..180.
  static float Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN, hence the
    // clamp.
    return std::acos(math::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * math::Rad2Deg;
  }
  // Angle in degrees, positive counter-clockwise.
  static float SignedAngle(Vector2 from, Vector2 to) {
    // The sign comes from the 2D cross product: Right to Up gives 1 * 1 - 0 * 0 = 1, so +90.
    return Angle(from, to) * math::Sign(from.x * to.y - from.y * to.x);
  }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.SqrMagnitude();
    return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
  }
  // Dividing by the squared length means onNormal need not be unit length: (3, 4) on (2, 0) gives
  // 6 / 4 = 1.5 and so (3, 0).
  static constexpr Vector2 Project(Vector2 v, Vector2 onNormal) {
    float sq = onNormal.SqrMagnitude();
    return sq < 1e-12f ? Zero() : onNormal * (Dot(v, onNormal) / sq);
  }
  // Expects a unit normal and does not normalise it. (1, -1) off (0, 1) gives (1, 1).
  static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
  }
  // Quarter turn counter-clockwise with y up, length kept: Right becomes Up.
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace platform
