/*
 * Builds and combines 4x4 transforms for column vectors, with translation in column 3. In a
 * product the right-hand matrix acts first, so parent * child carries child space through the
 * parent. The factories start from a default matrix and overwrite only some cells, so they rely on
 * the default being the identity. Determinant and Inverse are handed to glm; the rest is computed
 * here.
 */
#include "platform/math/matrix4x4.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

namespace platform {

namespace {

// glm is column-major like us, so the storage converts by copy.
glm::mat4 ToGlm(const Matrix4x4& a) { return glm::make_mat4(a.m); }
Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 r;
  std::memcpy(r.m, glm::value_ptr(g), sizeof r.m);
  return r;
}

}  // namespace

Matrix4x4 Matrix4x4::Zero() {
  Matrix4x4 r;
  for (float& v : r.m) v = 0.0f;
  return r;
}

Vector4 Matrix4x4::GetColumn(int col) const { return {Get(0, col), Get(1, col), Get(2, col), Get(3, col)}; }
Vector4 Matrix4x4::GetRow(int row) const { return {Get(row, 0), Get(row, 1), Get(row, 2), Get(row, 3)}; }
void Matrix4x4::SetColumn(int col, Vector4 v) {
  for (int i = 0; i < 4; ++i) Set(i, col, v[i]);
}
void Matrix4x4::SetRow(int row, Vector4 v) {
  for (int i = 0; i < 4; ++i) Set(row, i, v[i]);
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += Get(row, k) * b.Get(k, col);
      r.Set(row, col, s);
    }
  }
  return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  Vector4 r;
  for (int row = 0; row < 4; ++row) {
    r[row] = Get(row, 0) * v.x + Get(row, 1) * v.y + Get(row, 2) * v.z + Get(row, 3) * v.w;
  }
  return r;
}

// Does the full product with w = 1, then divides by the resulting w, as a perspective matrix
// needs. For affine matrices MultiplyPoint3x4 gives the same answer for less work.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4(p, 1.0f);
  // A point on the camera plane has no projection; leave it undivided rather than make infinities.
  float w = r.w != 0.0f ? 1.0f / r.w : 1.0f;
  return {r.x * w, r.y * w, r.z * w};
}

// Ignores the bottom row, so it is right only for affine matrices.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const { return MultiplyVector(p) + GetColumn(3).ToVector3(); }

// Uses the upper 3x3 part only: directions turn and scale but are not moved by the translation.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {Get(0, 0) * v.x + Get(0, 1) * v.y + Get(0, 2) * v.z, Get(1, 0) * v.x + Get(1, 1) * v.y + Get(1, 2) * v.z,
          Get(2, 0) * v.x + Get(2, 1) * v.y + Get(2, 2) * v.z};
}

float Matrix4x4::Determinant() const { return glm::determinant(ToGlm(*this)); }

// A matrix that cannot be inverted gives Zero, so callers can test for that instead of meeting
// infinities.
Matrix4x4 Matrix4x4::Inverse() const {
  glm::mat4 g = ToGlm(*this);
  float det = glm::determinant(g);
  if (det == 0.0f || !std::isfinite(det)) return Zero();
  Matrix4x4 r = FromGlm(glm::inverse(g));
  // A tiny but non-zero determinant can still overflow the division, so the result is checked as
  // well.
  for (float v : r.m) {
    if (!std::isfinite(v)) return Zero();
  }
  return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) r.Set(row, col, Get(col, row));
  }
  return r;
}

// Exact comparison with no tolerance; a matrix holding a NaN is not equal even to itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
  for (int i = 0; i < 16; ++i) {
    if (m[i] != o.m[i]) return false;
  }
  return true;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
  Matrix4x4 r;
  r.SetColumn(3, Vector4(v, 1.0f));
  return r;
}

// The formula holds only for unit quaternions, hence the normalising. A quarter turn about Z has z
// = w = 0.7071, so column 0 becomes (0, 1, 0): X turns into Y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  q = q.Normalized();
  float x = q.x, y = q.y, z = q.z, w = q.w;
  Matrix4x4 r;
  r.SetColumn(0, {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0});
  r.SetColumn(1, {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), 0});
  r.SetColumn(2, {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y), 0});
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
  Matrix4x4 r;
  r.Set(0, 0, v.x);
  r.Set(1, 1, v.y);
  r.Set(2, 2, v.z);
  return r;
}

// Equals Translate * Rotate * Scale without the two products: scaling on the right just multiplies
// each rotation column by its own factor. Points are scaled first, then turned, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
  Matrix4x4 r = Rotate(rot);
  for (int i = 0; i < 3; ++i) r.SetColumn(i, r.GetColumn(i) * scale[i]);
  r.SetColumn(3, Vector4(pos, 1.0f));
  return r;
}

// The field of view is vertical, and aspect is width over height. Depth maps to -1..1: with zNear
// 1 and zFar 3 the third row is 2z - 3, so z = 1 gives -1 / 1 = -1 and z = 3 gives 3 / 3 = 1. The
// planes must differ and aspect must not be zero.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  float f = 1.0f / std::tan(fovDegrees * math::Deg2Rad * 0.5f);
  Matrix4x4 r = Zero();
  r.Set(0, 0, f / aspect);
  r.Set(1, 1, f);
  r.Set(2, 2, (zFar + zNear) / (zFar - zNear));
  r.Set(2, 3, -2.0f * zFar * zNear / (zFar - zNear));
  r.Set(3, 2, 1.0f);  // w = view z: the camera looks down +Z
  return r;
}

// Maps the box to -1..1 on each axis. With left 0 and right 200, x is scaled by 0.01 and shifted
// by -1, so 200 lands on 1. Opposite sides must differ, or the division fails.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r;
  r.Set(0, 0, 2.0f / (right - left));
  r.Set(1, 1, 2.0f / (top - bottom));
  r.Set(2, 2, 2.0f / (zFar - zNear));
  r.Set(0, 3, -(right + left) / (right - left));
  r.Set(1, 3, -(top + bottom) / (top - bottom));
  r.Set(2, 3, -(zFar + zNear) / (zFar - zNear));
  return r;
}

// Gives the pose of an object standing at from, local to world; a view matrix is the Inverse of
// this.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

}  // namespace platform
