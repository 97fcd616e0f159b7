/*
 * Stores keys sorted by time and evaluates the curve between them. Constructors and factories all
 * insert through AddKey, which keeps times finite, unique and in order. Evaluate relies on that
 * order: it wraps the time into the keyed range, finds the two neighbouring keys by binary search
 * and blends them with Hermite.
 */
#include "platform/ui/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> list)
    : AnimationCurve(std::vector<Keyframe>(list)) {}

// The list may be unsorted; of keys with equal times the last one wins.
AnimationCurve::AnimationCurve(std::vector<Keyframe> list) {
  for (const Keyframe& k : list) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so the curve becomes a single key and v1 is ignored.
  if (t0 == t1) return AnimationCurve{{t0, v0, 0, 0}};
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve{{t0, v0, 0, 0}};
  return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve{{t0, value, 0, 0}, {t1, value, 0, 0}};
}

int AnimationCurve::AddKey(Keyframe key) {
  // A NaN time has no place in the order and would break the binary searches.
  if (!std::isfinite(key.time)) return -1;
  auto it = std::lower_bound(keys.begin(), keys.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == key.time) {
    *it = key;
    return static_cast<int>(it - keys.begin());
  }
  it = keys.insert(it, key);
  return static_cast<int>(it - keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < Length()) keys.erase(keys.begin() + index);
}

// Inserts again instead of editing in place, so the key's index may change, and landing on another
// key's time replaces that key.
void AnimationCurve::MoveKey(int index, Keyframe key) {
  RemoveKey(index);
  AddKey(key);
}

namespace {

// Loop and PingPong work on time measured from the first key: for keys from 1 to 3, t = 4.5 is
// passed on as 3.5 with length 2.
float Wrap(float t, float start, float end, CurveWrap mode) {
  float length = end - start;
  if (length <= 0.0f) return start;
  switch (mode) {
    case CurveWrap::Loop:
      return start + math::Repeat(t - start, length);
    case CurveWrap::PingPong:
      return start + math::PingPong(t - start, length);
    case CurveWrap::Clamp:
      break;
  }
  return math::Clamp(t, start, end);
}

float Hermite(const Keyframe& a, const Keyframe& b, float t) {
  float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  // Must come before the arithmetic, where infinity times a zero weight would give NaN.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the 0..1 range of s. With flat
  // tangents and values 0 to 1, s = 0.25 gives 0.15625.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (keys.size() == 1) return keys.front().value;
  float start = keys.front().time, end = keys.back().time;
  if (std::isnan(time)) time = start;
  if (time < start) time = Wrap(time, start, end, preWrapMode);
  else if (time > end) time = Wrap(time, start, end, postWrapMode);
  // Finds the first key strictly after time, so a time exactly on a key starts the segment to its
  // right, and the end time returns the last value.
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  if (it == keys.begin()) return keys.front().value;
  if (it == keys.end()) return keys.back().value;
  return Hermite(*(it - 1), *it, time);
}

}  // namespace platform
