// The upgrade shop: levels bought in order or picked freely after purchase, the prices, the
// levels and bought marks kept per shop item across a restart, refused purchases, the
// drop-downs and the upgrade area of a locked item.
#include "economy/category_button.h"
#include "economy/shop_core.h"
#include "economy/upgrade_button.h"
#include "economy_fixture.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "shell/shop_ui_controller.h"

namespace economytest {
namespace {

using economy::CategoryButton;
using economy::LockItem;
using economy::ShopCore;
using economy::Upgrade;
using economy::UpgradeButton;
using economy::UpgradeButtonStatus;
using economy::UpgradeLvlUpType;
using platform::Prefs;
using shell::ShopUIController;

// Runs the upgrade shop from button press to saved level. Build wires a store, two looks, a
// ShopCore with two categories and the shop screen; Buy presses a level button and confirms
// through the store's dialog, after which coins, the level in the core, the button states and
// Prefs must agree. The categories share the same kind of button but differ in rule: in Sheen lvl
// counts the levels bought, in Cloth it is the index of the picked one. After Restart, Build must
// run again to renew the fixture's pointers.
class EconomyUpgradeShop : public EconomyFixture {
 public:
  // Two looks: item 10 free, item 11 locked behind 500 coins; categories Sheen (bought in
  // order) and Cloth (picked freely).
  void Build() {
    // Both dialogs start hidden because Buy takes an active lock dialog as the sign that a sale
    // was offered.
    store = MakeStore([](RewardedVideoController& s) {
      s.shopLockDialogUI = GameObject::Create("ShopLockDialog");
      s.noMoneyDialogUI = GameObject::Create("NoMoney");
      s.shopLockDialogUI->SetActive(false);
      s.noMoneyDialogUI->SetActive(false);
    });
    for (int i = 0; i < 2; ++i) {
      GameObject* look = GameObject::Create("Look" + std::to_string(i));
      look->SetActive(false);
      auto* lock = look->AddComponent<LockItem>();
      // The item index becomes part of the Prefs keys, as in ShopItem10_Sheen_LVL, so it must stay
      // the same from one Build to the next.
      lock->itemIndex = 10 + i;
      lock->typeLock = economy::TypeOfLock::Shop;
      lock->useGlobalLock = false;
      lock->lockOnStart = true;
      lock->price = 500;
      look->SetActive(true);
      if (i == 0) lock->Unlock();
      looks[i] = lock;
    }
    GameObject* coreObject = GameObject::Create("ShopCore");
    coreObject->SetActive(false);
    core = coreObject->AddComponent<ShopCore>();
    Upgrade sheen;
    sheen.name = "Sheen";
    // The icon count has to equal maxLvl, or Init logs an error; Sheen keeps the default maximum
    // of 5, Cloth sets both to 4.
    sheen.upgradeIcons.resize(5);
    Upgrade cloth;
    cloth.name = "Cloth";
    cloth.lvlUpType = UpgradeLvlUpType::CustomLvl;
    cloth.maxLvl = 4;
    cloth.upgradeIcons.resize(4);
    core->upgradeList = {sheen, cloth};
    for (LockItem* look : looks) core->shopItems.push_back({look, {}});
    coreObject->SetActive(true);

    GameObject* screen = GameObject::Create("Shop");
    screen->SetActive(false);
    ui = screen->AddComponent<ShopUIController>();
    ui->items = {looks[0]->gameObject, looks[1]->gameObject};
    ui->categoryContainer = GameObject::Create("Categories", &screen->transform);
    ui->categoryContainer->AddComponent<platform::UIGrid>();
    GameObject* category = GameObject::CreateTemplate("Category");
    auto* cb = category->AddComponent<CategoryButton>();
    category->AddComponent<platform::UIButton>();
    GameObject* row = GameObject::Create("Row", &category->transform);
    row->AddComponent<platform::UIGrid>();
    cb->subitems = row;
    ui->categoryButtonTemplate = category;
    for (auto* templ : {&ui->simpleButtonTemplate, &ui->selectableButtonTemplate}) {
      GameObject* level = GameObject::CreateTemplate("Level");
      auto* button = level->AddComponent<UpgradeButton>();
      button->useGlobalLock = false;
      button->localLockUI = GameObject::Create("Lock", &level->transform);
      button->currentUI = GameObject::Create("Current", &level->transform);
      button->priceLabel = GameObject::Create("Price", &level->transform)->AddComponent<platform::UILabel>();
      level->AddComponent<platform::UIButton>();
      *templ = level;
    }
    screen->SetActive(true);
    Step();
  }
  UpgradeButton* Level(int category, int level) {
    return ui->upgradeButtons[category].upgradeButtons[level].Get();
  }
  std::vector<UpgradeButtonStatus> Row(int category) {
    std::vector<UpgradeButtonStatus> out;
    for (auto& b : ui->upgradeButtons[category].upgradeButtons) out.push_back(b->buttonStatus);
    return out;
  }
  // Presses a level and accepts the buy dialog if one opened.
  void Buy(int category, int level) {
    Level(category, level)->OnPress();
    if (store->shopLockDialogUI->ActiveSelf()) store->ShopLockDialogYes();
    // Closing even after a refusal keeps a dialog left open from being confirmed by the next call.
    store->CloseShopLockDialog();
  }

  RewardedVideoController* store = nullptr;
  LockItem* looks[2] = {};
  ShopCore* core = nullptr;
  ShopUIController* ui = nullptr;
};

constexpr auto A = UpgradeButtonStatus::AvailableForBuy;
constexpr auto L = UpgradeButtonStatus::Locked;
constexpr auto B = UpgradeButtonStatus::Bought;

TEST_F(EconomyUpgradeShop, LevelsInOrderAtRisingPricesAndNothingWithoutTheMoney) {
  Build();
  ASSERT_EQ(ui->upgradeButtons.size(), 2u);
  EXPECT_EQ(Row(0), (std::vector<UpgradeButtonStatus>{A, L, L, L, L}));
  EXPECT_EQ(Level(0, 0)->price, 400);
  EXPECT_TRUE(Level(0, 1)->localLockUI->ActiveSelf());

  Level(0, 0)->OnPress();  // no coins yet
  EXPECT_TRUE(store->noMoneyDialogUI->ActiveSelf());
  EXPECT_FALSE(store->shopLockDialogUI->ActiveSelf());
  store->CloseShopLockDialog();
  EXPECT_EQ(core->shopItems[0].itemUpgrades[0].lvl, 0);

  // Exactly the first two prices, 400 + 1000. The prices in this shop fit 200 * ((level + 1) *
  // (level + 1) + 1), with levels from zero: level 2 gives 200 * 10 = 2000.
  store->AddCurrency(1400, TypeOfCurrency::Coins, -1);
  Buy(0, 1);  // not for sale yet
  EXPECT_EQ(store->coins, 1400);
  Buy(0, 0);
  Buy(0, 1);
  EXPECT_EQ(store->coins, 0);
  EXPECT_EQ(Row(0), (std::vector<UpgradeButtonStatus>{B, B, A, L, L}));
  EXPECT_EQ(Level(0, 2)->price, 2000);
  EXPECT_FALSE(Level(0, 0)->priceLabel->gameObject->ActiveSelf());
  // The level is a count while the bought marks are indexes from zero: two purchases give level 2,
  // and the second has mark 1.
  EXPECT_EQ(Prefs::GetInt("ShopItem10_Sheen_LVL"), 2);
  EXPECT_EQ(Prefs::GetInt("ShopItem10_Sheen_LVL_1_Bought"), 1);
  EXPECT_EQ(core->GetResultIndexesByIndex(0), (std::vector<int>{10, 2, 0}));

  // The other look keeps its own levels.
  EXPECT_EQ(core->GetResultIndexesByIndex(1), (std::vector<int>{11, 0, 0}));
}

TEST_F(EconomyUpgradeShop, PickedLevelsAreBoughtOnceThenChosenFreelyAndSurviveARestart) {
  Build();
  // Cloth's level 0 is owned from the start, and the others are for sale at once, in no fixed
  // order.
  EXPECT_EQ(Row(1), (std::vector<UpgradeButtonStatus>{B, A, A, A}));
  EXPECT_EQ(core->shopItems[0].itemUpgrades[1].lvl, 0);
  EXPECT_EQ(Level(1, 3)->price, 200 * 17);

  store->AddCurrency(3400, TypeOfCurrency::Coins, -1);
  Buy(1, 3);
  EXPECT_EQ(store->coins, 0);
  EXPECT_EQ(core->shopItems[0].itemUpgrades[1].lvl, 3);
  Buy(1, 0);  // bought levels are picked, not paid again
  EXPECT_EQ(core->shopItems[0].itemUpgrades[1].lvl, 0);
  // Level 3 is paid for but no longer chosen; going back to it with 0 coins shows that picking
  // costs nothing.
  Buy(1, 3);
  EXPECT_EQ(core->shopItems[0].itemUpgrades[1].lvl, 3);
  EXPECT_EQ(store->coins, 0);
  EXPECT_EQ(Row(1), (std::vector<UpgradeButtonStatus>{B, A, A, B}));

  Restart();
  Build();
  EXPECT_EQ(core->GetResultIndexesByIndex(0), (std::vector<int>{10, 0, 3}));
  EXPECT_EQ(Row(1), (std::vector<UpgradeButtonStatus>{B, A, A, B}));
}

TEST_F(EconomyUpgradeShop, ALockedLookHidesItsUpgradesUntilBoughtAndOneRowOpensAtATime) {
  Build();
  EXPECT_TRUE(ui->categoryContainer->ActiveSelf());
  ui->SwitchRight();
  EXPECT_FALSE(ui->categoryContainer->ActiveSelf());
  store->AddCurrency(500, TypeOfCurrency::Coins, -1);
  // Buy on the lock itself spends the 500 coins without a dialog to confirm; the upgrades must
  // appear at once, without another switch.
  looks[1]->Buy();
  EXPECT_TRUE(ui->categoryContainer->ActiveSelf());
  // The level buttons have to follow the look on screen, or a purchase would be saved under the
  // other look.
  EXPECT_EQ(Level(0, 0)->shopItem, core->GetShopItemByIndex(1));

  CategoryButton* sheen = ui->categoryButtons[0].Get();
  CategoryButton* cloth = ui->categoryButtons[1].Get();
  sheen->ChangeSubmenuState();
  EXPECT_TRUE(sheen->subitems->ActiveSelf());
  cloth->ChangeSubmenuState();
  Step(2);  // a closing row folds away once its tween has run
  EXPECT_TRUE(cloth->active);
  EXPECT_FALSE(sheen->active);
  EXPECT_FALSE(sheen->subitems->ActiveSelf());
  cloth->ChangeSubmenuState();
  Step(2);
  EXPECT_FALSE(cloth->active);
  EXPECT_FALSE(cloth->subitems->ActiveSelf());
}

TEST_F(EconomyUpgradeShop, BadCategoryDataIsCorrectedOrLoggedAndSellsNothing) {
  platform::LogCapture log;
  Upgrade inverted;
  inverted.minLvl = 3;
  inverted.maxLvl = 2;
  // Init runs on bare upgrades with no shop around them; a different item index for each keeps
  // their Prefs keys apart. A maximum of 2 under a minimum of 3 is raised to 4, and the level
  // starts at the minimum.
  inverted.Init(5);
  EXPECT_EQ(inverted.maxLvl, 4);
  EXPECT_EQ(inverted.lvl, 3);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "UpgradeIcons array length must be equal to maxLvl value."));

  Upgrade free;
  free.name = "Free";
  free.basicUpgradePrice = 0;
  free.upgradeIcons.resize(5);
  free.Init(6);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "is no price"));
  Upgrade huge;
  huge.basicUpgradePrice = 2000000000;
  huge.upgradeIcons.resize(5);
  huge.Init(7);
  // Even twice the basic price, 4000000000, is beyond a 32-bit int, so the price stops at the
  // largest value rather than wrapping to a negative one.
  EXPECT_EQ(huge.PriceOf(4), 2147483647);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "capped"));

  // A damaged stored level is clamped into the range.
  Prefs::SetInt("ShopItem8_Upgrade_LVL", 99);
  Upgrade damaged;
  damaged.upgradeIcons.resize(5);
  damaged.Init(8);
  // 99 is cut to the default maximum of 5, the level of an item with everything bought.
  EXPECT_EQ(damaged.lvl, 5);
}

}  // namespace
}  // namespace economytest
