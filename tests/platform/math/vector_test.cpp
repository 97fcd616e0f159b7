/*
 * Checks the vector and rect types against hand-worked results, with no engine or fixture, so the
 * tests share no state and can run in any order. Two comparisons serve different ends: operator==
 * accepts tiny rounding differences, while Equals tells them apart. Results that must come back
 * untouched, such as a reached target or a zero fallback, are therefore mostly checked with
 * Equals.
 */
#include <gtest/gtest.h>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace platform {
namespace {

TEST(MathVector, CrossFollowsLeftHandedAxes) {
  // Swapping the operands of a cross product flips its sign, so these cases pin the operand order
  // as well as the axis.
  EXPECT_TRUE(Vector3::Cross(Vector3::Right(), Vector3::Up()).Equals(Vector3::Forward()));
  EXPECT_TRUE(Vector3::Cross(Vector3::Up(), Vector3::Forward()).Equals(Vector3::Right()));
  EXPECT_TRUE(Vector3::Cross(Vector3::Forward(), Vector3::Right()).Equals(Vector3::Up()));
}

TEST(MathVector, EqualityToleratesTinyDifferences) {
  Vector3 a(1, 2, 3);
  // Floats near 3 are about 2.4e-7 apart, so this is a distinct value: == must accept a gap of
  // 5e-6 yet refuse 1e-4 below.
  EXPECT_TRUE(a == Vector3(1, 2, 3.000005f));
  EXPECT_FALSE(a.Equals(Vector3(1, 2, 3.000005f)));
  EXPECT_FALSE(a == Vector3(1, 2, 3.0001f));
  EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000005f, 2));
  EXPECT_FALSE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.001f));
}

TEST(MathVector, LengthsAndDirections) {
  EXPECT_FLOAT_EQ(5.0f, Vector3(3, 0, 4).Magnitude());
  EXPECT_TRUE(Vector3(0, 0, 7).Normalized().Equals(Vector3::Forward()));
  // The length is not zero, but a vector this short counts as having no direction and gives zero
  // instead of being scaled up to unit length.
  EXPECT_TRUE(Vector3(0, 1e-6f, 0).Normalized().Equals(Vector3::Zero()));
  EXPECT_TRUE(Vector2().Normalized().Equals(Vector2::Zero()));
  EXPECT_TRUE(Vector4().Normalized().Equals(Vector4::Zero()));
  EXPECT_TRUE(Vector3::ClampMagnitude({0, 10, 0}, 2) == Vector3(0, 2, 0));
  EXPECT_TRUE(Vector3::ClampMagnitude({0, 1, 0}, 2).Equals(Vector3(0, 1, 0)));

  EXPECT_NEAR(90.0f, Vector3::Angle(Vector3::Right(), Vector3::Forward()), 1e-4f);
  // Lengths cancel out: the dot product is -4 and the lengths multiply to 4, so the cosine is -1.
  EXPECT_NEAR(180.0f, Vector3::Angle({1, 1, 0}, {-2, -2, 0}), 1e-3f);
  EXPECT_EQ(0.0f, Vector3::Angle(Vector3::Zero(), Vector3::Up()));
  // Forward cross Left points down, against the given axis, which makes the angle negative.
  EXPECT_NEAR(-90.0f, Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), 1e-4f);
  EXPECT_NEAR(90.0f, Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 1e-4f);

  // The axis need not be unit length: 15 / 25 = 0.6, and 0.6 * 5 = 3.
  EXPECT_TRUE(Vector3::Project({2, 3, 4}, {0, 5, 0}) == Vector3(0, 3, 0));
  EXPECT_TRUE(Vector3::ProjectOnPlane({2, 3, 4}, {0, 5, 0}) == Vector3(2, 0, 4));
  // A zero axis would divide by zero, so the result has to fall back to zero.
  EXPECT_TRUE(Vector3::Project({2, 3, 4}, Vector3::Zero()).Equals(Vector3::Zero()));
}

TEST(MathVector, InterpolationStopsAtTarget) {
  Vector3 a(0, 0, 0), b(10, 0, 0);
  EXPECT_TRUE(Vector3::Lerp(a, b, 1.5f) == b);
  EXPECT_TRUE(Vector3::Lerp(a, b, -1) == a);
  EXPECT_TRUE(Vector3::LerpUnclamped(a, b, 1.5f) == Vector3(15, 0, 0));
  EXPECT_TRUE(Vector3::MoveTowards(a, b, 3) == Vector3(3, 0, 0));
  EXPECT_TRUE(Vector3::MoveTowards(a, b, 30).Equals(b));
  EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {0, 4}, 1) == Vector2(0, 1));

  // The spring approaches without passing the target, and a zero step changes nothing.
  Vector3 pos, velocity;
  // SmoothDamp keeps its state in velocity, so the same variable must go into each call. The loop
  // covers 4 seconds, over 13 smoothing times.
  for (int i = 0; i < 200; ++i) {
    pos = Vector3::SmoothDamp(pos, b, velocity, 0.3f, 0.02f);
    ASSERT_LE(pos.x, b.x);
  }
  EXPECT_NEAR(10.0f, pos.x, 0.01f);
  // Velocity still holds what the loop left in it, and even so a zero step must return the start.
  EXPECT_TRUE(Vector3::SmoothDamp(a, b, velocity, 0.3f, 0.0f).Equals(a));
}

TEST(MathVector, ComponentsAndConversions) {
  Vector3 v(1, 2, 3);
  v[1] = 5;
  EXPECT_EQ(5.0f, v.y);
  EXPECT_EQ(3.0f, v[2]);
  EXPECT_TRUE(Vector3::Scale(v, {2, 0, -1}).Equals(Vector3(2, 0, -3)));
  EXPECT_TRUE((-v).Equals(Vector3(-1, -5, -3)));
  EXPECT_TRUE((2.0f * v / 2.0f).Equals(v));
  EXPECT_TRUE(Vector3(Vector2(4, 5)).Equals(Vector3(4, 5, 0)));
  EXPECT_TRUE(Vector3(4, 5, 6).ToVector2().Equals(Vector2(4, 5)));
  EXPECT_TRUE(Vector4(Vector3(1, 2, 3), 1).ToVector3().Equals(Vector3(1, 2, 3)));
}

TEST(MathRect, EdgesAndOverlaps) {
  Rect r(10, 20, 30, 40);
  EXPECT_EQ(40.0f, r.XMax());
  EXPECT_EQ(60.0f, r.YMax());
  EXPECT_TRUE(r.Center().Equals(Vector2(25, 40)));
  // MinMaxRect takes the two corners, not a size: 10 + 30 = 40 and 20 + 40 = 60.
  EXPECT_TRUE(Rect::MinMaxRect(10, 20, 40, 60) == r);

  // Minimum edges belong to the rect, maximum edges to its neighbour.
  const std::pair<Vector2, bool> points[] = {
      {{10, 20}, true}, {{39.99f, 59.99f}, true}, {{40, 30}, false}, {{20, 60}, false}, {{9.99f, 30}, false}};
  for (const auto& [p, inside] : points) {
    SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
    EXPECT_EQ(inside, r.Contains(p));
  }
  EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));  // only touching
  EXPECT_TRUE(r.Overlaps(Rect(0, 0, 100, 100)));  // containing
}

}  // namespace
}  // namespace platform
