#pragma once
// The prize wheel's time-based item: each period gives one free spin, then up to
// MaxSpins() - 1 spins after rewarded videos. The spins left are kept under
// "timebaseditem_" + itemIndex + "_video_shown"; the wheel itself pays the prizes.
#include <string>

#include "economy/time_based_item.h"

namespace economy {

class IPrizeWheel;

class CustomTimeBasedItem : public TimeBasedItem {
 public:
  std::string SpinsKey() const { return PrefKey(itemIndex) + "_video_shown"; }

  platform::Ref<IPrizeWheel> rouletteScript;
  platform::Ref<platform::GameObject> freeButton, videoButton;
  int rouletteVideoShown = 0;  // spins left as read back

  // The spin button's press.
  void OnClick();
  void OnVideoShown() override;
  void UpdateEffect() override;

 protected:
  void Awake() override {}
  void OnEnable() override;
  void OnDisable() override;
  void OnCloned(const platform::CloneMap& map) override;

 private:
  platform::Ref<IPrizeWheel> subscribedWheel;
};

}  // namespace economy
