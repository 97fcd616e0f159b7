#pragma once
// One segment of the prize wheel: what it pays, its weight and its angle on the wheel.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "rewards/reward_manager.h"

namespace platform {
class Sprite;
class UILabel;
class UISprite;
}  // namespace platform

namespace rewards {

class RoulettePrize : public platform::Component {
 public:
  RewardManager::RewardType type = RewardManager::RewardType::money;
  int chance = 10;
  float angle = 0.0f;  // degrees
  std::shared_ptr<platform::Sprite> sprite;
  platform::Ref<platform::UISprite> portrait;
  int num = 0;
  platform::Ref<platform::UILabel> text;

  void ItemInit(RewardManager::RewardType type, int chance, float angle, std::shared_ptr<platform::Sprite> sprite,
                int quantity);

 protected:
  void OnCloned(const platform::CloneMap& map) override;
};

}  // namespace rewards
