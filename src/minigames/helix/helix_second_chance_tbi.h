#pragma once
// The second-chance offer's video button: a time-based item that, once its rewarded video has
// been watched, lets the lost attempt go on, and then waits an hour before it is offered again.
#include "economy/time_based_item.h"

namespace helix {

class HelixSecondChanceTBI : public economy::TimeBasedItem {
 public:
  // Where the wait is kept ("timebaseditem_" + this index).
  static constexpr int kItemIndex = 26;

  HelixSecondChanceTBI();

  void OnClick();
  void OnVideoShown() override;
  void UpdateEffect() override {}

 protected:
  void Awake() override {}
  void OnEnable() override {}
  void OnDisable() override {}
};

}  // namespace helix
