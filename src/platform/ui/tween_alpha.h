#pragma once
// Fades the object's UIPanel (if it has one, fading everything below) or its widget.
#include "platform/ui/tween_property.h"

namespace platform {

class TweenAlpha : public TweenProperty<TweenAlpha, float> {
 public:
  TweenAlpha() : TweenProperty(1.0f) {}

  static TweenAlpha* Begin(GameObject* go, float duration, float alpha) { return BeginTowards(go, duration, alpha); }

  float Current() const;
  void Set(float value);
};

}  // namespace platform
