#pragma once
// Lays the prizes out around the wheel on its first frame: one segment per item, made from
// the segment template under the turning disc, each turned to its place and handed to the
// wheel. With random values each item's weight is an even share and its amount is drawn from
// its range (the seeded random numbers), so the amounts change from visit to visit.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "rewards/reward_manager.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

namespace rewards {

class Roulette;

struct RouletteItem {
  RewardManager::RewardType type = RewardManager::RewardType::money;
  int chance = 10;
  std::shared_ptr<platform::Sprite> sprite;
  int quantity = 5;
  int randomMultiplier = 10;
  platform::Vector2 randomValues{10.0f, 200.0f};

  void SetRandomQuantuty();
};

class RouletteManager : public platform::Component {
 public:
  platform::Ref<platform::GameObject> segmentTemplate;  // a template holding a RoulettePrize
  platform::Ref<Roulette> roulette;
  platform::Ref<platform::GameObject> wheel;  // the turning disc the segments go under
  bool useHalfOffset = true;
  bool useRandomValues = true;
  std::vector<RouletteItem> items;

  void Layout();

 protected:
  void Start() override { Layout(); }
};

}  // namespace rewards
