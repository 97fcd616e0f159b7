#include "platform/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

void ExpectVectorNear(Vector3 expected, Vector3 actual, float tolerance = 1e-4f) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// How far apart two rotations put the axes (about the angle between them in radians, for small
// angles); acos of a float dot product would be too coarse for this.
float RotationError(Quaternion a, Quaternion b) {
  float worst = 0;
  for (Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
    worst = std::fmax(worst, Vector3::Distance(a * axis, b * axis));
  }
  return worst;
}

TEST(MathQuaternion, EulerAnglesRoundTripInRange) {
  struct Case {
    Vector3 in;
    Vector3 expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{90, 0, 0}, {90, 0, 0}},
      {{0, 90, 0}, {0, 90, 0}},
      {{0, 0, 270}, {0, 0, 270}},
      {{359.5f, 0, 0}, {359.5f, 0, 0}},
      {{10, 359.5f, 0.5f}, {10, 359.5f, 0.5f}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{45, 400, 720}, {45, 40, 0}},
      {{270, 0, 0}, {270, 0, 0}},
      // Gimbal lock: z folds into y (at x = 90 a z turn equals a negative y turn).
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 20}, {90, 10, 0}},
      {{270, 30, 20}, {270, 50, 0}},
      {{-90, 45, 0}, {270, 45, 0}},
      // x beyond 90 is expressed the other way round.
      {{180, 0, 0}, {0, 180, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
    Quaternion q = Quaternion::Euler(c.in);
    Vector3 e = q.EulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      EXPECT_NEAR(0.0f, math::DeltaAngle(c.expected[i], e[i]), 1e-3f) << "axis " << i << " got " << e[i];
    }
    EXPECT_LT(RotationError(q, Quaternion::Euler(e)), 1e-5f);
  }
}

TEST(MathQuaternion, EulerRotatesAboutZThenXThenY) {
  // Each case is chosen so that any other order gives a different answer.
  struct Case {
    Vector3 euler, v, expected;
  };
  const Case cases[] = {
      {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
      {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
      {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
      {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},  // z: right -> up, then x: up -> forward
      {{90, 90, 0}, Vector3::Up(), Vector3::Right()},       // x: up -> forward, then y: forward -> right
      {{0, 90, 90}, Vector3::Right(), Vector3::Up()},       // z: right -> up, y keeps up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
    ExpectVectorNear(c.expected, Quaternion::Euler(c.euler) * c.v);
  }
  // And in general: the same as the three axis turns applied one after the other.
  Vector3 e(37, -112, 71), v(0.3f, -1.2f, 2.5f);
  Vector3 stepwise = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                     (Quaternion::AngleAxis(e.x, Vector3::Right()) * (Quaternion::AngleAxis(e.z, Vector3::Forward()) * v));
  ExpectVectorNear(stepwise, Quaternion::Euler(e) * v);
}

TEST(MathQuaternion, CompositionAppliesRightOperandFirst) {
  Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up());
  Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right());
  ExpectVectorNear(Vector3::Down(), (yaw * pitch) * Vector3::Forward());
  ExpectVectorNear(Vector3::Right(), (pitch * yaw) * Vector3::Forward());

  Quaternion a = Quaternion::Euler(10, 70, -20), b = Quaternion::Euler(-60, 5, 33);
  Vector3 v(1, 2, 3);
  ExpectVectorNear(a * (b * v), (a * b) * v);
  EXPECT_TRUE((a * Quaternion::Inverse(a)) == Quaternion::Identity());
  // Inverse also undoes a quaternion that is not unit length.
  Quaternion scaled(a.x * 3, a.y * 3, a.z * 3, a.w * 3);
  EXPECT_LT(RotationError(Quaternion::Identity(), (scaled * Quaternion::Inverse(scaled))), 1e-5f);
}

TEST(MathQuaternion, LookRotationPointsForwardAndKeepsUp) {
  struct Case {
    Vector3 forward, up;
  };
  const Case cases[] = {
      {Vector3::Forward(), Vector3::Up()}, {Vector3::Right(), Vector3::Up()}, {Vector3::Back(), Vector3::Up()},
      {{1, 1, 1}, Vector3::Up()},          {{0, -2, 1}, Vector3::Up()},       {Vector3::Forward(), {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z << ")");
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    ExpectVectorNear(c.forward.Normalized(), q * Vector3::Forward());
    ExpectVectorNear(Vector3::Cross(c.up, c.forward).Normalized(), q * Vector3::Right());
    EXPECT_GT(Vector3::Dot(q * Vector3::Up(), c.up), 0.0f);
  }
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::Forward()) == Quaternion::Identity());
  // Forward parallel to up still faces forward; a zero direction gives the identity.
  ExpectVectorNear(Vector3::Up(), Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward());
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()).Equals(Quaternion::Identity()));
}

TEST(MathQuaternion, FromToRotationIncludingOpposites) {
  const std::pair<Vector3, Vector3> cases[] = {
      {Vector3::Forward(), Vector3::Up()},   {{1, 2, 3}, {-3, 0.5f, 2}},          {Vector3::Right(), Vector3::Left()},
      {Vector3::Up(), Vector3::Down() * 4}, {{0.2f, 0.3f, 0.1f}, {0.2f, 0.3f, 0.1f}},
  };
  for (const auto& [from, to] : cases) {
    SCOPED_TRACE(testing::Message() << "from (" << from.x << ", " << from.y << ", " << from.z << ")");
    ExpectVectorNear(to.Normalized(), Quaternion::FromToRotation(from, to) * from.Normalized());
  }
}

TEST(MathQuaternion, InterpolationAndAngles) {
  Quaternion a = Quaternion::Identity(), b = Quaternion::AngleAxis(90, Vector3::Up());
  EXPECT_NEAR(90.0f, Quaternion::Angle(a, b), 1e-3f);
  EXPECT_LT(RotationError(Quaternion::AngleAxis(45, Vector3::Up()), Quaternion::Slerp(a, b, 0.5f)), 1e-5f);
  EXPECT_LT(RotationError(b, Quaternion::Slerp(a, b, 2.0f)), 1e-5f);  // clamped
  EXPECT_LT(RotationError(Quaternion::AngleAxis(135, Vector3::Up()), Quaternion::SlerpUnclamped(a, b, 1.5f)), 1e-5f);
  // The negated end is the same rotation: still the short way round, not 270 degrees.
  Quaternion negB(-b.x, -b.y, -b.z, -b.w);
  EXPECT_LT(RotationError(Quaternion::AngleAxis(45, Vector3::Up()), Quaternion::Slerp(a, negB, 0.5f)), 1e-5f);
  EXPECT_LT(RotationError(Quaternion::AngleAxis(45, Vector3::Up()), Quaternion::Lerp(a, negB, 0.5f)), 1e-5f);

  EXPECT_NEAR(30.0f, Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 1e-3f);
  EXPECT_TRUE(Quaternion::RotateTowards(a, b, 200) == b);

  float degrees = 0;
  Vector3 axis;
  Quaternion::AngleAxis(70, Vector3(1, 1, 0)).ToAngleAxis(degrees, axis);
  EXPECT_NEAR(70.0f, degrees, 1e-3f);
  ExpectVectorNear(Vector3(1, 1, 0).Normalized(), axis);
  EXPECT_TRUE(Quaternion(0, 0, 0, 0).Normalized().Equals(Quaternion::Identity()));
}

}  // namespace
}  // namespace platform
