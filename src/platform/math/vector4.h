/*
 * Supplies four-component float arithmetic in which w is an ordinary component: it counts in
 * lengths, dot products, comparisons and interpolation. Nothing here divides by w, so perspective
 * division is left to code such as Matrix4x4::MultiplyPoint. Conversions to and from Vector3 add
 * or drop w, and the remaining helpers follow the same pattern as the smaller vectors.
 */
#pragma once
// 4D vector value type (homogeneous points, shader parameters).
#include <cassert>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

namespace platform {

// Four floats with the usual vector algebra; == tolerates a distance of 1e-5.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
  // w defaults to 0, which makes a direction: a matrix's translation column is multiplied by w.
  // Pass 1 for a point that should be translated.
  constexpr explicit Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
  // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
  constexpr Vector3 ToVector3() const { return {x, y, z}; }

  static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
  static constexpr Vector4 One() { return {1, 1, 1, 1}; }

  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector; vectors too short to have a direction give zero.
  Vector4 Normalized() const {
    // The length includes w, so normalising a homogeneous point does not make its xyz part unit
    // length.
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Zero();
  }
  constexpr bool Equals(Vector4 o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
  constexpr Vector4& operator+=(Vector4 o) { return *this = *this + o; }
  constexpr Vector4& operator-=(Vector4 o) { return *this = *this - o; }
  constexpr Vector4& operator*=(float s) { return *this = *this * s; }
  constexpr Vector4& operator/=(float s) { return *this = *this / s; }
  // Tolerant comparison over all four components, so a difference in w alone can make two vectors
  // unequal.
  constexpr bool operator==(Vector4 o) const { return (*this - o).SqrMagnitude() < 9.99999944e-11f; }

  static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, math::Clamp01(t)); }
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDelta) {
    Vector4 d = target - current;
    float sq = d.SqrMagnitude();
    // Returning target itself ends the motion without rounding drift, and the zero test avoids
    // dividing by a zero distance.
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    return current + d / std::sqrt(sq) * maxDelta;
  }
  static Vector4 ClampMagnitude(Vector4 v, float maxLength) {
    float sq = v.SqrMagnitude();
    // Comparing squares spares the square root for vectors already short enough, which are
    // returned untouched.
    return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
  }
  static constexpr Vector4 Project(Vector4 v, Vector4 onNormal) {
    float sq = onNormal.SqrMagnitude();
    // Dividing by the squared length lets onNormal have any length; the threshold keeps a nearly
    // zero one from blowing up the quotient.
    return sq < 1e-12f ? Zero() : onNormal * (Dot(v, onNormal) / sq);
  }
};

constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }

}  // namespace platform
