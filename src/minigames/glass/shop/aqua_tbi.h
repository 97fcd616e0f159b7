#pragma once
// The glass game's two rewarded-video buttons, time-based items of the economy: one shows the
// level's hint, the other triples the won level's reward. After a watched video the button
// waits timeBetweenOperations seconds (its indicator fills meanwhile); a press while it waits
// plays the store's deny sound instead of asking for a video. The triple-reward button is not
// offered at all while it waits.
#include "economy/time_based_item.h"

namespace glass {

enum class Aqua_TBI_Type { Hint = 0, IncreaseReward = 1 };

class Aqua_TBI : public economy::TimeBasedItem {
 public:
  Aqua_TBI_Type type = Aqua_TBI_Type::Hint;

  Aqua_TBI();

  void OnClick();
  void OnVideoShown() override;
  void UpdateEffect() override;

 protected:
  void Awake() override {}
  void Update() override;
  void OnEnable() override {}
  void OnDisable() override {}
};

}  // namespace glass
