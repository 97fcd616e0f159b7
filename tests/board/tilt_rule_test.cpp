/*
 * Checks the tilt number TiltRule derives from height difference and depth, then the rotation Pose
 * builds from it. The first two tests call Value with plain numbers; the last poses a real game
 * object and compares quaternion parts worked out from the same formula.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/tilt_rule.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

using board::TiltRule;

TEST(BoardTilt, ValueMatchesHalfAngleOfTheLeanTowardTheTarget) {
  struct Case {
    float dy, depth, expected;
  };
  const Case cases[] = {
      {0.0f, 0.2f, 0.0f},                    // level with the target
      {0.2f, 0.2f, std::sin(0.3926991f)},    // 45 degrees: sin 22.5
      {-0.2f, 0.2f, -std::sin(0.3926991f)},  // below: mirrored
      {1000.0f, 0.2f, 0.70709f},             // far above: close to sin 45
      {2.0f, 0.2f, 0.6710f},                 // the stroke's strong tilt
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dy " + std::to_string(c.dy) + " depth " + std::to_string(c.depth));
    float t = TiltRule::Value(c.dy, c.depth);
    EXPECT_NEAR(t, c.expected, 1e-4f);
    EXPECT_NEAR(t, std::sin(0.5f * std::atan2(c.dy, c.depth)), 1e-5f);
    // With a positive depth atan2 stays below 90 degrees, so its half stays below 45 and the sine
    // below 0.70711.
    EXPECT_LT(std::fabs(t), 0.70711f);
  }
}

TEST(BoardTilt, DegenerateDepthGivesAFlatSequinNotNaN) {
  EXPECT_EQ(TiltRule::Value(0.0f, 0.0f), 0.0f);
  // atan2(0, -0.5) is pi and the sine of its half is 1, so the flat result expected here cannot
  // come from the plain formula.
  EXPECT_EQ(TiltRule::Value(0.0f, -0.5f), 0.0f);
  EXPECT_TRUE(std::isfinite(TiltRule::Value(1.0f, 0.0f)));
}

TEST(BoardTilt, PoseNormalisesAndGivesTheUpZonePitch) {
  platform::Engine engine;
  platform::GameObject* piece = platform::GameObject::Create("Sequin");
  piece->transform.SetPosition({1.0f, -3.0f, 0.0f});
  TiltRule::Pose(piece->transform, {0.0f, -1.0f, 0.0f}, 0.2f);  // 2 units above

  platform::Quaternion q = piece->transform.Rotation();
  // Value(2, 0.2) is 0.6710; y 1 and z 0.6710 divided by their length 1.204 give 0.8305 and 0.557.
  EXPECT_NEAR(q.z, 0.557f, 1e-3f);
  EXPECT_NEAR(q.y, 0.8305f, 1e-3f);
  EXPECT_NEAR(q.x, 0.0f, 1e-6f);
  EXPECT_NEAR(q.w, 0.0f, 1e-6f);
  EXPECT_NEAR(piece->transform.LocalEulerAngles().x, 292.3f, 0.1f);

  // The jitter joins y before the division: 1.5 over 1.643 is about 0.913.
  TiltRule::Pose(piece->transform, {0.0f, -1.0f, 0.0f}, 0.2f, 0.5f);  // jitter on y
  EXPECT_NEAR(piece->transform.Rotation().y, 1.5f / std::sqrt(1.5f * 1.5f + 0.6710f * 0.6710f), 1e-3f);
}

}  // namespace
