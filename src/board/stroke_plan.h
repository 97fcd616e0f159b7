#pragma once
// The sweeps one drag event makes, worked out from the stroke alone: how many, how wide, where
// each one goes and what it does to the sequins it hits. The controller then runs them against
// the physics scene. Keeping the rules here makes them testable without a camera or colliders.
#include <array>
#include <cstdint>

#include "platform/math/vector3.h"

namespace board {

// The point a hit sequin is tilted toward.
enum class SweepTarget : std::uint8_t {
  Finger,      // the new finger point
  TopEdge,     // the board point above the top edge of the screen
  BottomEdge,  // the board point below the bottom edge
};

// What a sweep does to each sequin it hits.
enum class SweepAction : std::uint8_t {
  Raise,   // set the tilt when that raises it, then the side check
  Lower,   // set the tilt when that lowers it, then the side check
  Follow,  // Raise on an upward stroke, Lower on a downward one if allowed; then the side check
  Nudge,   // small turns of sequins lying against the stroke; no side check
};

struct Sweep {
  float radius = 0.0f;
  platform::Vector3 toward;  // the sphere travels from the camera through this point
  SweepTarget target = SweepTarget::Finger;
  float depth = 0.0f;
  SweepAction action = SweepAction::Follow;
};

// The configured sizes the rules scale by.
struct StrokeSettings {
  float distance = 0.1f;  // base sweep radius
  float z = 0.2f;         // depth of strong tilts toward a screen edge
  float z1 = 0.5f;        // depth of tilts toward the finger
};

// The state of the drag event being handled.
struct StrokeInput {
  bool mini = false;       // fine-board rule
  bool canRotate = true;
  bool canDown = true;
  bool up = true;          // stroke direction
  platform::Vector3 lastPos;  // the finger's previous board point
  platform::Vector3 mainPos;  // its new board point
};

class StrokePlan {
 public:
  // A move longer than this (world units) between two events is swept along its whole length.
  static constexpr float kFastStroke = 0.3f;
  static constexpr int kSubSteps = 5;
  static constexpr int kMaxSweeps = kSubSteps * 3;

  static StrokePlan Make(const StrokeInput& in, const StrokeSettings& settings);

  int Count() const { return count; }
  const Sweep& operator[](int i) const { return sweeps[i]; }
  const Sweep* begin() const { return sweeps.data(); }
  const Sweep* end() const { return sweeps.data() + count; }
  bool Fast() const { return fast; }
  // The interpolated stroke point after the last sub-step (the finger point for other rules).
  platform::Vector3 LastPoint() const { return lastPoint; }

 private:
  void Add(const Sweep& s) { sweeps[count++] = s; }

  std::array<Sweep, kMaxSweeps> sweeps{};
  int count = 0;
  bool fast = false;
  platform::Vector3 lastPoint;
};

}  // namespace board
