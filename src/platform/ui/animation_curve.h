#pragma once
// A curve of keyframes evaluated by cubic Hermite interpolation between neighbouring keys
// (each key has its own in and out slope), with clamp, loop or ping-pong wrapping outside the
// keyed range. Tweens map their normalised time through one of these.
#include <initializer_list>
#include <vector>

namespace platform {

// One key: the curve passes through (time, value) with slope inTangent arriving and outTangent
// leaving. An infinite tangent holds the left key's value up to the next key (a step).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

enum class CurveWrap { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight ramp from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f, float v1 = 1.0f);
  // Flat at both ends, steepest in the middle (smoothstep).
  static AnimationCurve EaseInOut(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f, float v1 = 1.0f);
  static AnimationCurve Constant(float t0, float t1, float value);

  // Empty curves evaluate to 0, single-key curves to that key's value.
  float Evaluate(float time) const;

  // Inserts in time order and returns the key's index; a key at an existing time replaces it.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
  void RemoveKey(int index);
  void MoveKey(int index, Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys; }
  int Length() const { return static_cast<int>(keys.size()); }

  CurveWrap preWrapMode = CurveWrap::Clamp;
  CurveWrap postWrapMode = CurveWrap::Clamp;

 private:
  std::vector<Keyframe> keys;  // sorted by time
};

}  // namespace platform
