#pragma once
// The first level's "draw here" hand: fades out and goes away with the first line.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class TweenAlpha;
}

namespace glass {

class Aqua_Tutorial : public platform::Component {
 public:
  static inline platform::Ref<Aqua_Tutorial> Instance;
  platform::Ref<platform::TweenAlpha> tween;

  void Off();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace glass
