#pragma once
// The cloth the sequins are sewn on: a dark quad just behind whichever board is shown, so that
// the gaps between half-turned sequins show fabric instead of the scene behind. Hidden while
// both boards are.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"

namespace platform {
class GameObject;
class MeshRenderer;
}  // namespace platform

namespace board {

class Segmenting;

class BoardBacking : public platform::Component {
 public:
  platform::Ref<Segmenting> board;
  // Distance behind the board plane in cell pitches: edge-on sequins reach half a pitch deep.
  float depth = 0.6f;
  // Extra cloth around the outermost pieces, in cell pitches.
  float margin = 1.0f;

  // Builds the quad's mesh and renderer on this object with the given colour.
  void Setup(const platform::Color& color);

 protected:
  void LateUpdate() override;

 private:
  void Fit(platform::GameObject* root);

  platform::Ref<platform::GameObject> fitted;
  int fittedCount = -1;
};

}  // namespace board
