#pragma once
// The coin label that rises from the tower for every passed platform: it flies to a random
// point of a box and then removes itself.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace platform {
class TweenPosition;
class UILabel;
}  // namespace platform

namespace helix {

class HelixReward : public platform::Component {
 public:
  platform::Ref<platform::UILabel> rewardLabel;
  platform::Ref<platform::TweenPosition> tweenPos;
  platform::Vector2 minEndPosition{-260.0f, 260.0f};
  platform::Vector2 maxEndPosition{260.0f, 460.0f};

  void ChangeText(const std::string& labelText);
  void ChangeColor(platform::Color _clr);
  void EndTween();

 protected:
  void Start() override;
  void OnCloned(const platform::CloneMap& map) override;

 private:
  void Bind();
};

}  // namespace helix
