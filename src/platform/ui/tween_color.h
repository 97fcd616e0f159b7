#pragma once
// Changes the colour (alpha included) of the object's widget.
// Begin() gets or adds the tween, starts from the current value and plays once to the target.
#include "platform/math/color.h"
#include "platform/ui/tweener.h"

namespace platform {

class TweenColor : public UITweener {
 public:
  Color from = Color::White();
  Color to = Color::White();

  static TweenColor* Begin(GameObject* go, float duration, Color color);

  Color Current() const;
  void Set(Color value);
  void SetStartToCurrentValue() { from = Current(); }
  void SetEndToCurrentValue() { to = Current(); }

 protected:
  void OnUpdate(float t, bool isFinished) override;
};

}  // namespace platform
