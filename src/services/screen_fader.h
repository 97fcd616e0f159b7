#pragma once
// A full-screen alpha fade over the picture, played by direction: fade in (0 -> 1), fade out
// (1 -> 0), or out-and-back (ping-pong curves that return to the start value).
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/animation_curve.h"

namespace platform {
class TweenAlpha;
}

namespace services {

enum class ScreenFaderPlayDirection {
  FadeIn = 0,
  FadeOut = 1,
  FadeOutIn = 2,
  FadeInOut = 3,
};

class ScreenFader : public platform::Component {
 public:
  static inline platform::Ref<ScreenFader> Instance;
  static inline platform::Ref<platform::TweenAlpha> tween;
  // Out and back: 0 at both ends, 1 in the middle.
  static inline const platform::AnimationCurve pingPongCurve{
      {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
  // A straight ramp from 0 to 1.
  static inline const platform::AnimationCurve defaultCurve{{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}};

  // Plays a fade; duration -1 keeps the tween's configured duration.
  static void PlayTween(ScreenFaderPlayDirection direction, float duration);

  // A black full-screen fader (transparent until played) on an interface root of its own.
  static ScreenFader* Create(float duration = 0.5f, int sortingOrder = 900);

 protected:
  void Awake() override;
};

}  // namespace services
