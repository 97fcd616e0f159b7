#pragma once
// Tap feedback with a position tween and a scale tween on the object: PlayTapForward restarts the
// position tween forward and resets the scale tween; PlayTapReverse plays the scale tween back.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class TweenPosition;
class TweenScale;
}  // namespace platform

namespace widgets {

class TweenAnimation : public platform::Component {
 public:
  platform::Ref<platform::TweenPosition> position;
  platform::Ref<platform::TweenScale> scale;

  void PlayTapForward();
  void PlayTapReverse();
};

}  // namespace widgets
