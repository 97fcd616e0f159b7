#pragma once
// Changes the fill amount of the object's Filled sprite (or the value of its progress bar).
#include "platform/ui/tween_property.h"

namespace platform {

class TweenFill : public TweenProperty<TweenFill, float> {
 public:
  TweenFill() : TweenProperty(1.0f) {}

  static TweenFill* Begin(GameObject* go, float duration, float amount) { return BeginTowards(go, duration, amount); }

  float Current() const;
  void Set(float value);
};

}  // namespace platform
