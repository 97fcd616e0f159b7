#pragma once
// A two-stage scale: startSize to middleSize over startSpeed, then middleSize to endSize over
// middleSpeed (reverse: the stages backwards), then OnFinished. It plays forward when it becomes
// active with startOnEnable, otherwise on each press of the object's button.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "widgets/press_source.h"

namespace widgets {

class TweenScaleAnimation : public platform::Component {
 public:
  float startSize = 1.0f;
  float middleSize = 0.7f;
  float endSize = 1.0f;
  float startSpeed = 0.1f;
  float middleSpeed = 0.1f;
  bool startOnEnable = false;
  platform::Event<> OnFinished;

  void PlayForward();
  void PlayReverse();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Stage(float from, float to, float seconds, bool last, float nextTo, float nextSeconds);
  PressHook press;
};

}  // namespace widgets
