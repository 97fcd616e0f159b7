#pragma once
// ChangeSprite shows the next of its sprites on each Change (after the last, the first again);
// ChangeMarketSprite shows the store badge of the platform the game runs on (sprites[1]).
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Sprite;
class UISprite;
}  // namespace platform

namespace widgets {

class ChangeSprite : public platform::Component {
 public:
  int counter = 0;
  platform::Ref<platform::UISprite> btn;
  std::vector<std::shared_ptr<platform::Sprite>> sprites;

  void Change();
};

class ChangeMarketSprite : public platform::Component {
 public:
  std::vector<std::shared_ptr<platform::Sprite>> sprites;
  platform::Ref<platform::UISprite> spriteRend;

 protected:
  void Start() override;
};

}  // namespace widgets
