/*
 * Checks matrix storage, composition, inversion, projection and camera views by comparing matrix
 * results with the same points worked out through vectors and quaternions. Together the tests fix
 * the conventions other code relies on: column-major storage, column vectors, and a view that
 * looks along +z.
 */
#include "platform/math/matrix4x4.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

void ExpectVectorNear(Vector3 expected, Vector3 actual, float tolerance = 1e-4f) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.z, actual.z, tolerance);
}

void ExpectMatrixNear(const Matrix4x4& expected, const Matrix4x4& actual, float tolerance = 1e-4f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(expected.m[i], actual.m[i], tolerance) << "element " << i;
}

class MathMatrix : public testing::Test {
 protected:
  // Uneven scales, one of them negative, and a turn about three axes make a wrong order of
  // operations visible in the results.
  Vector3 pos{3, -2, 5};
  Quaternion rot = Quaternion::Euler(30, 60, -45);
  Vector3 scale{2, 0.5f, -3};
  Matrix4x4 trs = Matrix4x4::TRS(pos, rot, scale);
};

TEST_F(MathMatrix, StorageIsColumnMajor) {
  Matrix4x4 t = Matrix4x4::Translate({7, 8, 9});
  // An element sits at column * 4 + row, so the translation fills m[12] to m[14], and row 3 of
  // column 0 is m[3].
  EXPECT_EQ(7.0f, t.m[12]);
  EXPECT_EQ(8.0f, t.m[13]);
  EXPECT_EQ(9.0f, t.Get(2, 3));
  t.Set(3, 0, 4);
  EXPECT_EQ(4.0f, t.m[3]);
  EXPECT_TRUE(t.Transpose().GetColumn(0).Equals(t.GetRow(0)));
  EXPECT_TRUE(t.Transpose().Transpose() == t);
}

TEST_F(MathMatrix, TrsScalesThenRotatesThenTranslates) {
  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -4, 2}};
  for (Vector3 p : points) {
    SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ", " << p.z << ")");
    Vector3 manual = pos + rot * Vector3::Scale(scale, p);
    ExpectVectorNear(manual, trs.MultiplyPoint3x4(p));
    ExpectVectorNear(manual, trs.MultiplyPoint(p));
    // A direction is scaled and rotated but not moved.
    ExpectVectorNear(rot * Vector3::Scale(scale, p), trs.MultiplyVector(p));
  }
  ExpectMatrixNear(Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale), trs);
}

TEST_F(MathMatrix, InverseRoundTrip) {
  ExpectMatrixNear(Matrix4x4::Identity(), trs * trs.Inverse());
  ExpectMatrixNear(Matrix4x4::Identity(), trs.Inverse() * trs);
  Vector3 p(1, 2, 3);
  ExpectVectorNear(p, trs.Inverse().MultiplyPoint(trs.MultiplyPoint(p)));
  // The rotation contributes a factor of 1 and the translation none, which leaves the product of
  // the scales, -3.
  EXPECT_NEAR(2.0f * 0.5f * -3.0f, trs.Determinant(), 1e-4f);
  // No inverse exists for a flattening scale.
  EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).Inverse() == Matrix4x4::Zero());
}

TEST_F(MathMatrix, ProjectionsMapViewSpaceToGlClipSpace) {
  const float fov = 60, aspect = 2, zNear = 0.5f, zFar = 100;
  Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
  float halfHeight = std::tan(fov * 0.5f * math::Deg2Rad);
  // The near plane maps to -1 and the far plane to 1, as OpenGL expects, although view depth is
  // positive here.
  ExpectVectorNear({0, 0, -1}, p.MultiplyPoint({0, 0, zNear}));
  ExpectVectorNear({0, 0, 1}, p.MultiplyPoint({0, 0, zFar}), 1e-3f);
  // Top-right corner of the frustum at depth 10; +x stays right, +y stays up.
  ExpectVectorNear({1, 1}, Vector3(p.MultiplyPoint({10 * halfHeight * aspect, 10 * halfHeight, 10}).ToVector2()));
  EXPECT_GT(p.MultiplyPoint({0, 0, 50}).z, p.MultiplyPoint({0, 0, 10}).z);

  Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 1, 11);
  ExpectVectorNear({-1, -1, -1}, o.MultiplyPoint({-4, -3, 1}));
  ExpectVectorNear({1, 1, 1}, o.MultiplyPoint({4, 3, 11}));
}

TEST_F(MathMatrix, LookAtViewPutsTargetOnPlusZ) {
  Vector3 eye(4, 3, -6), target(-1, 0, 2);
  // LookAt places the camera in the world, so its inverse takes world points into view space.
  Matrix4x4 view = Matrix4x4::LookAt(eye, target).Inverse();
  Vector3 t = view.MultiplyPoint(target);
  ExpectVectorNear({0, 0, Vector3::Distance(eye, target)}, t);
  // The camera must not end up upside down.
  EXPECT_GT(view.MultiplyVector(Vector3::Up()).y, 0.0f);
}

}  // namespace
}  // namespace platform
