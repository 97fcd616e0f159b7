#pragma once
// A press bounce: on each press the object shrinks (or grows) to midleSize over speed seconds
// and comes back over as long; at the end it may switch objects on or off and runs OnFinished.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "widgets/press_source.h"

namespace widgets {

class TweenButton : public platform::Component {
 public:
  float midleSize = 0.9f;
  float speed = 0.08f;  // seconds per half
  std::vector<platform::Ref<platform::GameObject>> setActiveStateOnFinished;
  bool stateActive = true;
  platform::Event<> OnFinished;

  void Play();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  PressHook press;
};

}  // namespace widgets
