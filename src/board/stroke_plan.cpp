#include "board/stroke_plan.h"

namespace board {

using platform::Vector3;

StrokePlan StrokePlan::Make(const StrokeInput& in, const StrokeSettings& st) {
  StrokePlan plan;
  plan.lastPoint = in.mainPos;

  if (in.mini) {
    // The fine board: every sequin under the finger takes the full tilt toward the stroke's edge.
    if (in.up)
      plan.Add({st.distance, in.mainPos, SweepTarget::TopEdge, st.z, SweepAction::Raise});
    else if (in.canDown)
      plan.Add({st.distance, in.mainPos, SweepTarget::BottomEdge, st.z, SweepAction::Lower});
    return plan;
  }
  if (!in.canRotate) return plan;

  float travelled = Vector3::Distance(in.lastPos, in.mainPos);
  if (travelled > kFastStroke) {
    // Fill the gap a fast finger leaves between two events: sweep at 1/5, 2/5, ... 5/5 of the
    // way back from the new point to the previous one.
    plan.fast = true;
    Vector3 step = (in.lastPos - in.mainPos) / static_cast<float>(kSubSteps);
    Vector3 point = in.mainPos;
    for (int i = 0; i < kSubSteps; ++i) {
      point += step;
      if (!in.up && !in.canDown) continue;
      SweepAction action = in.up ? SweepAction::Raise : SweepAction::Lower;
      SweepTarget edge = in.up ? SweepTarget::TopEdge : SweepTarget::BottomEdge;
      plan.Add({1.5f * st.distance, point, SweepTarget::Finger, 10.0f * st.z1, action});
      plan.Add({st.distance, point, SweepTarget::Finger, 2.0f * st.z1, action});
      plan.Add({0.5f * st.distance, point, edge, st.z, action});
    }
    plan.lastPoint = point;
    return plan;
  }

  // A slow finger: tilt toward the finger itself, then nudge the sequins around it.
  plan.Add({0.5f * st.distance, in.mainPos, SweepTarget::Finger, st.z, SweepAction::Follow});
  plan.Add({st.distance, in.mainPos, SweepTarget::Finger, st.z1, SweepAction::Follow});
  plan.Add({1.5f * st.distance, in.mainPos, SweepTarget::Finger, 0.0f, SweepAction::Nudge});
  return plan;
}

}  // namespace board
