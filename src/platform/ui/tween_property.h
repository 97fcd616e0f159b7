#pragma once
// The shape every property tween shares: a value eased from `from` to `to`, written to the
// object each update. A tween names its value type and its default, and supplies
//   Value Current() const;   the object's value now
//   void Set(Value value);   writes it
// Begin() gets or adds the tween, starts from the current value and plays once to the target
// (at once when the duration is not positive).
#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/math/vector3.h"
#include "platform/ui/tweener.h"

namespace platform {

inline float TweenLerp(float a, float b, float t) { return math::LerpUnclamped(a, b, t); }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
inline Color TweenLerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }

template <class Derived, class Value>
class TweenProperty : public UITweener {
 public:
  Value from;
  Value to;

  void SetStartToCurrentValue() { from = Self().Current(); }
  void SetEndToCurrentValue() { to = Self().Current(); }

 protected:
  explicit TweenProperty(Value initial) : from(initial), to(initial) {}

  static Derived* BeginTowards(GameObject* go, float duration, Value target) {
    auto* t = UITweener::Begin<Derived>(go, duration);
    if (t) t->StartTowards(duration, target);
    return t;
  }
  void StartTowards(float duration, Value target) {
    from = Self().Current();
    to = target;
    if (duration <= 0.0f) Self().Set(target);
  }
  void OnUpdate(float t, bool) override { Self().Set(TweenLerp(from, to, t)); }

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }
  const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace platform
