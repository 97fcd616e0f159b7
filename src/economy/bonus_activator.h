#pragma once
// An in-play bonus that a time-based item of kind Bonus grants when its reward is paid. The
// bonus component lives on the same object as the item, which finds it through this interface.
namespace economy {

class IBonusActivator {
 public:
  virtual ~IBonusActivator() = default;
  virtual void ActivateBonus() = 0;
};

}  // namespace economy
