#pragma once
// A value from 0 to 1 shown on a bar. The object's widget is the track; the foreground widget
// shows the value (a Filled sprite by its fill amount, anything else by shrinking its width or
// height from the full size it had at the start), and a thumb child of the bar is placed at
// the value along the track. numberOfSteps > 1 snaps the value to that many positions.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

namespace platform {

class Widget;

enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class UIProgressBar : public Component {
 public:
  Ref<Widget> foreground;
  Ref<GameObject> thumb;
  FillDirection fillDirection = FillDirection::LeftToRight;
  int numberOfSteps = 0;
  Event<float> onChange;

  float Value() const { return value; }
  // Clamped and snapped; raises onChange when the value moves.
  void SetValue(float v);
  // Redraws the foreground and thumb for the current value.
  void ForceUpdate();

 protected:
  void Start() override { ForceUpdate(); }
  void OnCloned(const CloneMap& map) override;
  // 0..1 along the track for a point in the bar's own space.
  float FractionAt(Vector2 local) const;

 private:
  float value = 1.0f;
  bool haveFullSize = false;
  Vector2 fullSize;
};

}  // namespace platform
