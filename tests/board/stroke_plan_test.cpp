/*
 * Checks how StrokePlan::Make turns one finger move into an ordered list of sweeps. Each test
 * builds a StrokeInput from the old and new positions, sets switches where needed and reads the
 * plan by index, so the order of the sweeps is part of what is fixed here. The length of the move
 * picks between a long list that walks back along the segment and a short one that stays at the
 * finger, while mini replaces both with a single edge sweep.
 */
#include <gtest/gtest.h>

#include "board/stroke_plan.h"

namespace {

using board::StrokeInput;
using board::StrokePlan;
using board::StrokeSettings;
using board::SweepAction;
using board::SweepTarget;
using platform::Vector3;

// The radii and depths expected below are literals that go with these three values; 0.2 and 0.6,
// for example, come back as the depths of the slow stroke's first two sweeps.
const StrokeSettings kSettings{0.1f, 0.2f, 0.6f};

// Leaves mini, canRotate and canDown at their defaults, which the tests count on to let strokes
// run in both directions.
StrokeInput Move(Vector3 from, Vector3 to, bool up) {
  StrokeInput in;
  in.lastPos = from;
  in.mainPos = to;
  in.up = up;
  return in;
}

TEST(BoardStroke, ThresholdSeparatesFastFromSlow) {
  struct Case {
    float length;
    bool fast;
  };
  // The limit is exclusive: a move of 0.3 is slow, 0.3001 is fast. A move of zero length still
  // yields the three slow sweeps.
  for (Case c : {Case{0.3f, false}, Case{0.29f, false}, Case{0.3001f, true}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.length);
    StrokePlan plan = StrokePlan::Make(Move({0, 0, 0}, {c.length, 0, 0}, true), kSettings);
    EXPECT_EQ(plan.Fast(), c.fast);
    EXPECT_EQ(plan.Count(), c.fast ? 15 : 3);
  }
  // Distance is measured in 3D, not just vertically.
  EXPECT_TRUE(StrokePlan::Make(Move({0, 0, 0}, {0.25f, 0.25f, 0}, true), kSettings).Fast());
}

TEST(BoardStroke, FastStrokeSweepsFiveStepsBackAlongTheSegment) {
  Vector3 last{0, 0, 0}, now{0, 1, 0};
  for (bool up : {true, false}) {
    SCOPED_TRACE(up ? "up" : "down");
    StrokePlan plan = StrokePlan::Make(Move(last, now, up), kSettings);
    ASSERT_EQ(plan.Count(), 15);
    SweepAction action = up ? SweepAction::Raise : SweepAction::Lower;
    SweepTarget edge = up ? SweepTarget::TopEdge : SweepTarget::BottomEdge;
    for (int step = 0; step < 5; ++step) {
      // For the move from y 0 to y 1, step 0 aims at 0.8 and step 4 at 0.0, so the new finger
      // point itself is not a target.
      Vector3 point{0, 1.0f - 0.2f * (step + 1), 0};
      const board::Sweep* s = &plan[step * 3];
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(s[k].toward.y, point.y, 1e-5f);
        EXPECT_EQ(s[k].action, action);
      }
      EXPECT_FLOAT_EQ(s[0].radius, 0.15f);
      EXPECT_EQ(s[0].target, SweepTarget::Finger);
      EXPECT_FLOAT_EQ(s[0].depth, 6.0f);
      EXPECT_FLOAT_EQ(s[1].radius, 0.1f);
      EXPECT_EQ(s[1].target, SweepTarget::Finger);
      EXPECT_FLOAT_EQ(s[1].depth, 1.2f);
      EXPECT_FLOAT_EQ(s[2].radius, 0.05f);
      EXPECT_EQ(s[2].target, edge);
      EXPECT_FLOAT_EQ(s[2].depth, 0.2f);
    }
    EXPECT_NEAR(plan.LastPoint().y, 0.0f, 1e-5f);  // the last sub-step reaches the old point
  }
}

TEST(BoardStroke, SlowStrokeFollowsTheFingerThenNudges) {
  StrokePlan plan = StrokePlan::Make(Move({0, 0, 0}, {0, 0.1f, 0}, false), kSettings);
  ASSERT_EQ(plan.Count(), 3);
  const float radius[] = {0.05f, 0.1f, 0.15f};
  const float depth[] = {0.2f, 0.6f};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(plan[i].radius, radius[i]);
    EXPECT_EQ(plan[i].target, SweepTarget::Finger);
    EXPECT_NEAR(plan[i].toward.y, 0.1f, 1e-6f);
    EXPECT_EQ(plan[i].action, i < 2 ? SweepAction::Follow : SweepAction::Nudge);
    // The depth array has two entries, so the Nudge sweep at index 2 must stay out of this check.
    if (i < 2) {
      EXPECT_FLOAT_EQ(plan[i].depth, depth[i]);
    }
  }
}

TEST(BoardStroke, FineBoardRuleAndTheSwitches) {
  // Two units is far over the fast limit, yet with mini set the plan holds one sweep instead of
  // fifteen.
  StrokeInput in = Move({0, 0, 0}, {0, 2, 0}, true);
  in.mini = true;
  in.canRotate = false;  // the fine-board rule does not look at it
  StrokePlan plan = StrokePlan::Make(in, kSettings);
  ASSERT_EQ(plan.Count(), 1);
  EXPECT_EQ(plan[0].target, SweepTarget::TopEdge);
  EXPECT_EQ(plan[0].action, SweepAction::Raise);
  EXPECT_FLOAT_EQ(plan[0].radius, 0.1f);
  EXPECT_FLOAT_EQ(plan[0].depth, 0.2f);

  in.up = false;
  plan = StrokePlan::Make(in, kSettings);
  ASSERT_EQ(plan.Count(), 1);
  EXPECT_EQ(plan[0].target, SweepTarget::BottomEdge);
  EXPECT_EQ(plan[0].action, SweepAction::Lower);

  in.canDown = false;
  EXPECT_EQ(StrokePlan::Make(in, kSettings).Count(), 0);

  // Default board: a fast downward stroke without canDown sweeps nothing; without canRotate
  // no rule runs at all.
  StrokeInput fast = Move({0, 0, 0}, {0, -2, 0}, false);
  fast.canDown = false;
  EXPECT_EQ(StrokePlan::Make(fast, kSettings).Count(), 0);
  fast.canDown = true;
  fast.canRotate = false;
  EXPECT_EQ(StrokePlan::Make(fast, kSettings).Count(), 0);
}

}  // namespace
