/*
 * Binds a set of level buttons to the shop item that the carousel's levelIndex points at.
 * FirstFrame fetches the shop core, builds the buttons and refreshes them; later switches and
 * unlocks go through UpdateUpgradeButtons, which sets the visibility of the upgrade area and
 * rebinds the existing buttons. categoryButtons and upgradeButtons are parallel lists indexed by
 * category, and a button's place in its inner list is its level.
 */
#include "shell/shop_ui_controller.h"

#include "economy/ad_link.h"
#include "economy/lock_item.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_table.h"

namespace shell {

using economy::CategoryButton;
using economy::LockItem;
using economy::ShopCore;
using economy::ShopItem;
using economy::Upgrade;
using economy::UpgradeButton;
using economy::UpgradeLvlUpType;
using platform::GameObject;
using platform::Log;

namespace {

void Relayout(GameObject* object) {
  if (!object) return;
  if (auto* grid = object->GetComponent<platform::UIGrid>()) grid->Reposition();
  if (auto* table = object->GetComponent<platform::UITable>()) table->Reposition();
}

// Where a category's level buttons go: its row, or the button itself without one.
platform::Transform* RowOf(CategoryButton* category) {
  if (category->subitems) return &category->subitems->transform;
  return category->transform;
}

}  // namespace

void ShopUIController::Setup() {
  Instance = this;
  IUpgradeScreen::current = this;
  SelectScript::Setup();
}

void ShopUIController::OnDestroy() {
  // Each link is cleared only while it still points here, so destroying an old screen does not cut
  // off a newer one that has taken over.
  if (IUpgradeScreen::current == this) IUpgradeScreen::current = nullptr;
  if (Instance.Get() == this) Instance = nullptr;
}

void ShopUIController::OnEnable() {
  ShopUIController* self = this;
  LockItem::OnLockItemUnlock.Add(self, &ShopUIController::OnAnyUnlock);
}

void ShopUIController::OnDisable() {
  ShopUIController* self = this;
  // Names the same object and method that OnEnable added, so a disabled screen stops hearing
  // unlocks.
  economy::adlink::RemoveAll(LockItem::OnLockItemUnlock, self, &ShopUIController::OnAnyUnlock);
}

void ShopUIController::FirstFrame() {
  // The help comes first, so it opens even when there is no shop core and the rest is given up.
  SelectScript::FirstFrame();
  shopCore = ShopCore::Instance.Get();
  if (!shopCore) {
    Log::Error("ShopUIController: no ShopCore; the upgrades are not shown");
    return;
  }
  // BuildButtons dereferences shopCore and so relies on the check above. It must precede the
  // update, which only rebinds buttons already in the lists.
  BuildButtons();
  UpdateUpgradeButtons();
}

ShopItem* ShopUIController::ShopItemOnShow() const {
  ShopCore* core = shopCore.Get();
  return core ? core->GetShopItemByIndex(levelIndex) : nullptr;
}

void ShopUIController::BuildButtons() {
  ShopCore& core = *shopCore;
  ShopItem* onShow = ShopItemOnShow();
  if (useShopItemsGenerator) {
    // Entries set beforehand are dropped, so that the ones appended below start at index 0 and
    // match the category numbers.
    categoryButtons.clear();
    upgradeButtons.clear();
  }
  for (std::size_t c = 0; c < core.upgradeList.size(); ++c) {
    const Upgrade& templ = core.upgradeList[c];
    CategoryButton* category = nullptr;
    if (useShopItemsGenerator) {
      if (!categoryButtonTemplate || !categoryContainer) {
        Log::Error("ShopUIController: no category template or container; the upgrades are not shown");
        return;
      }
      GameObject* made = platform::Instantiate(categoryButtonTemplate.Get(), &categoryContainer->transform);
      made->name = "Category " + templ.name;
      made->SetActive(true);
      category = made->GetComponent<CategoryButton>();
      // Both lists grow in step, even when the template had no CategoryButton and the entry is
      // null; otherwise later categories would shift to a wrong index.
      categoryButtons.emplace_back(category);
      upgradeButtons.emplace_back();
    } else {
      if (c >= categoryButtons.size() || c >= upgradeButtons.size()) {
        Log::Error("ShopUIController: no configured buttons for category " + templ.name);
        continue;
      }
      category = categoryButtons[c].Get();
    }
    if (!category) continue;
    category->SetIcon(templ.categoryIcon);
    // The press handler captures this handle instead of the raw pointer, so a press after the
    // category is destroyed does nothing.
    platform::Ref<CategoryButton> categoryRef(category);
    if (useShopItemsGenerator)
      if (auto* press = category->GetComponent<platform::UIButton>()) {
        press->onClick.Clear();
        press->onClick.Add([categoryRef] {
          if (categoryRef) categoryRef->ChangeSubmenuState();
        });
      }

    // A maxLvl of 3 gives levels 0, 1 and 2; a maxLvl of 0 gives no buttons.
    for (int level = 0; level < templ.maxLvl; ++level) {
      UpgradeButton* button = nullptr;
      if (useShopItemsGenerator) {
        const GameObject* source = templ.lvlUpType == UpgradeLvlUpType::CustomLvl ? selectableButtonTemplate.Get()
                                                                                    : simpleButtonTemplate.Get();
        if (!source) {
          Log::Error("ShopUIController: no level button template for category " + templ.name);
          // Gives up on the level buttons of this category only; the outer loop goes on with the
          // next one.
          break;
        }
        GameObject* made = platform::Instantiate(source, RowOf(category));
        made->name = "Level " + std::to_string(level);
        button = made->GetComponent<UpgradeButton>();
        // Added even when null, which keeps the position in the list equal to the level.
        upgradeButtons.back().upgradeButtons.emplace_back(button);
        made->SetActive(true);
        platform::Ref<UpgradeButton> ref(button);
        if (auto* press = made->GetComponent<platform::UIButton>()) {
          press->onClick.Clear();
          press->onClick.Add([ref] {
            if (ref) ref->OnPress();
          });
        }
      } else {
        auto& list = upgradeButtons[c].upgradeButtons;
        // A configured list shorter than maxLvl leaves button null, and that level is skipped
        // without a message.
        if (level < static_cast<int>(list.size())) button = list[static_cast<std::size_t>(level)].Get();
      }
      if (button) button->InitLockItem(static_cast<int>(c), level, onShow);
    }
    // The row is laid out once its level buttons exist; the container follows after the last
    // category.
    if (category->subitems) Relayout(category->subitems.Get());
  }
  Relayout(categoryContainer.Get());
}

void ShopUIController::UpdateUpgradeButtons() {
  ShopItem* onShow = ShopItemOnShow();
  currentLockItem = onShow ? onShow->item.Get() : nullptr;
  // With no shop item on show, or one without a lock item, the area counts as open.
  const bool open = !currentLockItem || currentLockItem->available;
  // Visibility is set before the repaint, because RepaintUpgradeButtons returns at once while the
  // container is inactive.
  if (categoryContainer) categoryContainer->SetActive(open);
  RepaintUpgradeButtons(true);
}

void ShopUIController::RepaintUpgradeButtons(bool closeSubmenu) {
  // Buttons of a hidden area keep their old binding until UpdateUpgradeButtons shows the area
  // again and repaints it.
  if (!categoryContainer || !categoryContainer->ActiveSelf()) return;
  ShopItem* onShow = ShopItemOnShow();
  for (std::size_t c = 0; c < categoryButtons.size(); ++c) {
    if (closeSubmenu)
      if (CategoryButton* category = categoryButtons[c].Get()) category->ResetSubmenu();
    // A category button without a matching level list still has its submenu closed above.
    if (c >= upgradeButtons.size()) continue;
    for (auto& button : upgradeButtons[c].upgradeButtons)
      if (button) button->InitLockItem(static_cast<int>(c), button->itemIndex, onShow);
  }
}

// The index is not used: whichever item unlocked, UpdateUpgradeButtons decides the final
// visibility from the item on show.
void ShopUIController::OnAnyUnlock(int) {
  if (categoryContainer) categoryContainer->SetActive(true);
  UpdateUpgradeButtons();
}

void ShopUIController::SwitchLeft() {
  // The base class moves levelIndex first, since the update reads it to find the item on show.
  SelectScript::SwitchLeft();
  UpdateUpgradeButtons();
}

void ShopUIController::SwitchRight() {
  SelectScript::SwitchRight();
  UpdateUpgradeButtons();
}

}  // namespace shell
