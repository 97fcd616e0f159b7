/*
 * Writes a log line for two shop events, a category submenu closing and an upgrade button press.
 * Each listener adds its handler when enabled and removes it when disabled, so it logs only in
 * between.
 */
#include "economy/shop_sample_listeners.h"

#include <string>

#include "economy/ad_link.h"
#include "economy/category_button.h"
#include "economy/upgrade_button.h"
#include "platform/core/log.h"

namespace economy {

void CategorySubmenuCloseLog::OnClose() { platform::Log::Info("Category Submenu Close!"); }

void CategorySubmenuCloseLog::OnEnable() {
  CategorySubmenuCloseLog* self = this;
  CategoryButton::OnSubmenuClose.Add(self, &CategorySubmenuCloseLog::OnClose);
}

// The event belongs to the button class, not to this component, so a handler left behind would
// still be called.
void CategorySubmenuCloseLog::OnDisable() {
  CategorySubmenuCloseLog* self = this;
  adlink::RemoveAll(CategoryButton::OnSubmenuClose, self, &CategorySubmenuCloseLog::OnClose);
}

void UpgradeButtonPressLog::OnPress(int categoryIndex, int itemIndex) {
  platform::Log::Info("categoryIndex: " + std::to_string(categoryIndex) + " | itemIndex: " + std::to_string(itemIndex));
}

void UpgradeButtonPressLog::OnEnable() {
  UpgradeButtonPressLog* self = this;
  UpgradeButton::OnUpgradeButtonPress.Add(self, &UpgradeButtonPressLog::OnPress);
}

// Must name the same object and method as OnEnable.
void UpgradeButtonPressLog::OnDisable() {
  UpgradeButtonPressLog* self = this;
  adlink::RemoveAll(UpgradeButton::OnUpgradeButtonPress, self, &UpgradeButtonPressLog::OnPress);
}

}  // namespace economy
