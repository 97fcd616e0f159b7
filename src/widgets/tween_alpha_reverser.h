#pragma once
// An endless pulse of a widget's alpha: forward (0 to 1) and reverse (1 to 0) phases of
// `duration` seconds take turns for ever, the first after `delay` seconds; startAlfa 1 starts
// from full alpha with the reverse phase. Each phase first runs its callbacks.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace platform {
class TweenAlpha;
}

namespace widgets {

class TweenAlphaReverser : public platform::Component {
 public:
  platform::Event<> OnFinishedForward, OnFinishedReverse;
  int startAlfa = 0;
  float duration = 0.8f;
  float delay = 0.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Forward();
  void Reverse();
  platform::Ref<platform::TweenAlpha> tween;
  float wait = -1.0f;
  bool firstForward = true;
};

}  // namespace widgets
