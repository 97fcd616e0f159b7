#pragma once
// The spout's look: a tube whose stripes cycle through the water colours, and the fades that
// show the water running once pouring starts. The cycles and fades are small tweens of their
// own acting on world sprites.
#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"

namespace platform {
class SpriteRenderer;
}

namespace glass {

class Aqua_WaterSpawn;

// One colour tween of a stripe: from -> to over duration, after delay; raises its end to the
// stripe.
struct Aqua_ColorTween {
  platform::Color from, to;
  float duration = 0.6f;
  float delay = 0.0f;
  bool enabled = false;
  float elapsed = 0.0f;
};

// An alpha fade of a tube sprite: 0 -> alpha over duration once played forward.
struct Aqua_AlphaTween {
  platform::Ref<platform::SpriteRenderer> sprite;
  float alpha = 1.0f;
  float duration = 0.4f;
  bool enabled = false;
  float elapsed = 0.0f;
};

class Aqua_TubeSprite : public platform::Component {
 public:
  static constexpr int kMaxColors = 5;
  std::array<Aqua_ColorTween, kMaxColors> tweensColor;
  int currentCountColors = 0;
  platform::Ref<platform::SpriteRenderer> spriteRenderer;
  float stepDuration = 0.6f;

  void SetColors(const std::vector<platform::Color>& colors);
  void SetColor(platform::Color color);
  void Repeat();
  void EndTween(int num);

 protected:
  void Update() override;
};

class Aqua_Tube : public platform::Component {
 public:
  std::vector<Aqua_AlphaTween> tweensAlpha;
  std::vector<platform::Ref<Aqua_TubeSprite>> tubeSprites;

  void ResetTube(Aqua_WaterSpawn* spawn);
  void StartTubeAnimation();
  void SetColors(const std::vector<platform::Color>& colors);

 protected:
  void Update() override;
};

}  // namespace glass
