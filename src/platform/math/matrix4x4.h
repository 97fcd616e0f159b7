#pragma once
// 4x4 float matrix, column-major (m[col * 4 + row]), for transforms and projections.
//
// Conventions: world and view space are left-handed (X right, Y up, Z forward) and a camera
// looks down its +Z. A view matrix is the inverse of the camera's TRS (no axis flip). Perspective
// and Ortho map that view space to OpenGL clip space: x, y, z in [-w, w] with z = -w at the near
// plane and z = +w at the far plane, so the default glDepthRange / GL_LESS depth test works.
// Matrices multiply column vectors: (a * b) * v == a * (b * v), so TRS applies scale first.
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace platform {

// Column-major 4x4 matrix; defaults to the identity. Data() can be uploaded to GL as is.
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 Zero();

  float Get(int row, int col) const { return m[col * 4 + row]; }
  void Set(int row, int col, float v) { m[col * 4 + row] = v; }
  Vector4 GetColumn(int col) const;
  Vector4 GetRow(int row) const;
  void SetColumn(int col, Vector4 v);
  void SetRow(int row, Vector4 v);
  const float* Data() const { return m; }

  Matrix4x4 operator*(const Matrix4x4& b) const;
  Vector4 operator*(Vector4 v) const;
  // Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform of a point: ignores the bottom row, cheaper than MultiplyPoint.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Direction: rotation and scale only, no translation.
  Vector3 MultiplyVector(Vector3 v) const;

  float Determinant() const;
  // A singular matrix has no inverse: the result is Zero().
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;
  // Exact element-wise comparison.
  bool operator==(const Matrix4x4& o) const;

  static Matrix4x4 Translate(Vector3 v);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 v);
  // Translate(pos) * Rotate(rot) * Scale(scale).
  static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
  // Vertical field of view in degrees; see the conventions above.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // Transform of an object placed at from with its +Z towards to (camera world matrix);
  // its Inverse() is the view matrix.
  static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::Up());
};

}  // namespace platform
