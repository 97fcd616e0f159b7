#pragma once
// A paint splash the ball leaves where it bounces: one of the configured splash pictures, lying
// on the platform at a random turn. Its object carries the tag "Blot" and a trigger, so the
// ball makes no second splash while it still touches this one.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"

namespace platform {
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace helix {

class Blot : public platform::Component {
 public:
  static constexpr const char* kTag = "Blot";

  platform::Ref<platform::SpriteRenderer> spriteRenderer;
  std::vector<std::shared_ptr<platform::Sprite>> blotSprites;

  void ChangeColor(platform::Color _clr);

 protected:
  void Start() override;
  void OnCloned(const platform::CloneMap& map) override;
};

}  // namespace helix
