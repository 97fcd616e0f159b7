/*
 * Checks the scalar helpers for rounding, wrapping, angles and interpolation, mostly at the inputs
 * where simple formulas go wrong: halves, negative values, empty ranges, and numbers too large for
 * an int.
 */
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

#include <climits>

namespace platform::math {
namespace {

TEST(MathMathf, RoundsHalfwayToEven) {
  // 8388607.5 lies just below 2^23, where floats are 0.5 apart, so it is the largest float that
  // has a half.
  const std::pair<float, int> cases[] = {{2.5f, 2},   {3.5f, 4},   {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},
                                         {1.5f, 2},   {-0.5f, 0},  {2.49f, 2},  {2.51f, 3},  {-1.7f, -2},
                                         {7.0f, 7},   {-0.0f, 0},  {8388607.5f, 8388608}};
  for (const auto& [in, expected] : cases) {
    SCOPED_TRACE(testing::Message() << in);
    EXPECT_EQ(expected, RoundToInt(in));
    EXPECT_EQ(static_cast<float>(expected), Round(in));
  }
  // Out of range saturates instead of being undefined.
  EXPECT_EQ(INT_MAX, RoundToInt(1e20f));
  EXPECT_EQ(INT_MIN, FloorToInt(-1e20f));
  EXPECT_EQ(0, CeilToInt(NAN));
  EXPECT_EQ(-3, FloorToInt(-2.1f));
  EXPECT_EQ(-2, CeilToInt(-2.9f));
}

TEST(MathMathf, WrappingAndAngles) {
  EXPECT_FLOAT_EQ(1.0f, Repeat(7, 3));
  // The result stays within 0 to 3 for negative input too, unlike fmod, which would give -1.
  EXPECT_FLOAT_EQ(2.0f, Repeat(-1, 3));
  // The value runs up to 2 and back with a period of 4, so 5 acts as 1 and 3.5 as 4 - 3.5 = 0.5.
  EXPECT_FLOAT_EQ(1.0f, PingPong(5, 2));
  EXPECT_FLOAT_EQ(0.5f, PingPong(3.5f, 2));
  const struct {
    float current, target, delta;
  } deltas[] = {{10, 30, 20}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {720, -90, -90}};
  for (const auto& d : deltas) {
    SCOPED_TRACE(testing::Message() << d.current << " -> " << d.target);
    EXPECT_NEAR(d.delta, DeltaAngle(d.current, d.target), 1e-4f);
  }
  // The result is not wrapped, so it reads 360 and not 0.
  EXPECT_NEAR(360.0f, LerpAngle(350, 10, 0.5f), 1e-4f);  // through 0, not back through 180
  EXPECT_NEAR(355.0f, MoveTowardsAngle(350, 10, 5), 1e-4f);
}

TEST(MathMathf, InterpolationAndSigns) {
  EXPECT_EQ(1.0f, Sign(0.0f));
  EXPECT_EQ(-1.0f, Sign(-0.1f));
  EXPECT_FLOAT_EQ(2.0f, Clamp(5.0f, -1.0f, 2.0f));
  EXPECT_EQ(-1, Clamp(-4, -1, 2));
  EXPECT_FLOAT_EQ(10.0f, Lerp(0, 10, 3));
  EXPECT_FLOAT_EQ(30.0f, LerpUnclamped(0, 10, 3));
  EXPECT_FLOAT_EQ(0.25f, InverseLerp(10, 20, 12.5f));
  // An empty range gives 0 instead of dividing zero by zero.
  EXPECT_EQ(0.0f, InverseLerp(5, 5, 5));
  EXPECT_FLOAT_EQ(4.0f, MoveTowards(3, 10, 1));
  EXPECT_FLOAT_EQ(10.0f, MoveTowards(9.5f, 10, 1));
  EXPECT_FLOAT_EQ(5.0f, SmoothStep(0, 10, 0.5f));
  EXPECT_LT(SmoothStep(0, 10, 0.1f), 1.0f);  // eases in
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  EXPECT_NEAR(180.0f, PI * Rad2Deg, 1e-4f);

  // The velocity is carried from call to call. 100 steps of 0.02 make 2 seconds, ten times the
  // smoothing time, enough to arrive without passing the target.
  float v = 0, x = 0;
  for (int i = 0; i < 100; ++i) {
    x = SmoothDamp(x, 1, v, 0.2f, 0.02f, 2.0f);
    ASSERT_LE(x, 1.0f);
    ASSERT_LE(v, 2.0f + 1e-4f);  // speed limit
  }
  EXPECT_NEAR(1.0f, x, 1e-3f);
}

}  // namespace
}  // namespace platform::math
