#pragma once
// Changes the colour (alpha included) of the object's widget.
#include "platform/math/color.h"
#include "platform/ui/tween_property.h"

namespace platform {

class TweenColor : public TweenProperty<TweenColor, Color> {
 public:
  TweenColor() : TweenProperty(Color::White()) {}

  static TweenColor* Begin(GameObject* go, float duration, Color color) { return BeginTowards(go, duration, color); }

  Color Current() const;
  void Set(Color value);
};

}  // namespace platform
