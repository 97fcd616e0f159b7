#pragma once
// Two listeners that ship with the upgrade shop as examples of its notifications: one writes a
// line when a category row closes, the other names the category and level of every press.
#include "platform/core/component.h"

namespace economy {

class CategorySubmenuCloseLog : public platform::Component {
 public:
  void OnClose();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class UpgradeButtonPressLog : public platform::Component {
 public:
  void OnPress(int categoryIndex, int itemIndex);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace economy
