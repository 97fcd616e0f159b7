// Lock items: catalogue indexes and prices, the lock state and its key, purchases, video
// unlocks through the two advert notifications, the several-videos item and the dialogs closing
// themselves after every video.
#include <filesystem>
#include <fstream>

#include "economy/custom_video_count_li.h"
#include "economy/double_lock_item.h"
#include "economy/lock_catalogue.h"
#include "economy/lock_item.h"
#include "scenes/store_dialogs.h"
#include "economy_fixture.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_sprite.h"

namespace economytest {
namespace {

using economy::CustomVideoCountLI;
using economy::ListItem;
using economy::ListOfList;
using economy::LockItem;
using economy::TypeOfLock;
using platform::Prefs;

// Covers items that stay locked until bought or until a video has been shown. An item opens a
// dialog through the store and becomes its current lock item; the dialog's buttons then debit the
// balance or start a video, and the outcome unlocks the item and writes its lockitem key. The
// helpers build an item with its own overlays and a store with the real dialog screens, so that
// clicks take the same route as in the game. A store has to exist before an item's dialog is
// shown.
class EconomyLocks : public EconomyFixture {
 public:
  // A lock item on an inactive object, woken once configured (its enabling is its first init).
  template <class T = LockItem>
  T* MakeItem(int index, TypeOfLock type, const std::function<void(T&)>& configure = {}) {
    GameObject* go = GameObject::Create("Item" + std::to_string(index));
    go->SetActive(false);
    T* item = go->template AddComponent<T>();
    item->itemIndex = index;
    item->typeLock = type;
    item->lockOnStart = true;
    // With the global lock off, the item shows its state on the two local overlays below, which
    // the tests read.
    item->useGlobalLock = false;
    item->localLockUI = GameObject::Create("Lock", &go->transform);
    item->localShopUI = GameObject::Create("Shop", &go->transform);
    // The item gets no pointer to this label; it is reached as a child of the shop overlay, where
    // the price appears.
    Label("Price", &item->localShopUI->transform);
    if (configure) configure(*item);
    go->SetActive(true);
    return item;
  }
  // The store with the real dialog screens, wired to it.
  RewardedVideoController* MakeStoreWithDialogs(const std::function<void(RewardedVideoController&)>& configure = {}) {
    GameObject* root = GameObject::Create("UI Root");
    RewardedVideoController* store = MakeStore([&](RewardedVideoController& s) {
      // Built inside the callback, which MakeStore runs while the store is still inactive, so the
      // dialogs are wired before it wakes.
      dialogs = scenes::CreateStoreDialogs(&root->transform);
      scenes::WireStoreDialogs(s, dialogs);
      s.currencyIcons = scenes::LoadCurrencyIcons();
      if (configure) configure(s);
    });
    return store;
  }
  static void Click(platform::UIButton* button) {
    // A failed assertion returns from this helper only; the calling test is marked as failed but
    // carries on.
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
  }
  scenes::StoreDialogs dialogs;
};

TEST_F(EconomyLocks, CatalogueAssignsIndexesAndGeneratesPrices) {
  std::vector<LockItem*> shop, second;
  RewardedVideoController* store = nullptr;
  // The items are made inside the callback so that the catalogue is complete when the store wakes
  // and hands out indexes and prices.
  store = MakeStore([&](RewardedVideoController& s) {
    s.autogenerateShopPrices = true;
    ListOfList hard{"Hard", 1, {}};
    for (int p = 0; p < 3; ++p) {
      ListItem slot;
      slot.typeLock = TypeOfLock::Shop;
      // The slot and the vector receive the same pointer, so the test can look at an item after
      // the lists have been copied into the store.
      slot.lockItem = shop.emplace_back(MakeItem(0, TypeOfLock::Shop));
      hard.listItems.push_back(slot);
    }
    ListOfList easy{"Easy", 0, {}};
    for (int p = 0; p < 2; ++p) {
      ListItem slot;
      slot.lockItem = second.emplace_back(MakeItem(0, TypeOfLock::Simple));
      easy.listItems.push_back(slot);
    }
    s.lockItems = {hard, easy};
  });
  // Generated prices rise with the place in the list. Together they make 8750, the amount credited
  // below, so buying all three ends at exactly 0.
  const int prices[] = {1000, 3000, 4750};
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(shop[p]->itemIndex, 1 + p);
    EXPECT_EQ(shop[p]->price, prices[p]);
    // The price is written to the catalogue slot as well as to the item, and the two must agree.
    EXPECT_EQ(store->lockItems[0].listItems[p].price, prices[p]);
  }
  // The first list starts at its own 1, while the second, given 0 as its start, is numbered from
  // 100, which keeps the two ranges apart.
  EXPECT_EQ(second[0]->itemIndex, 100);
  EXPECT_EQ(second[1]->itemIndex, 101);
  EXPECT_EQ(store->GetLockItemCategoryName(second[1]), "Easy");
  EXPECT_EQ(store->GetLockItemCategoryName(nullptr), "NoNameCategory");

  // Three bought shop items raise the video reward by 50 each, however often the grid re-binds.
  store->AddCurrency(8750, TypeOfCurrency::Coins, -1);
  for (LockItem* item : shop) item->Buy();
  store->InitLockItems();
  store->InitLockItems();
  // 2000 plus three times 50. If each binding added its own 50s, the repeated calls above would
  // push this higher.
  EXPECT_EQ(store->videoRewardAmount, 2150);
  EXPECT_EQ(store->coins, 0);
  EXPECT_EQ(Prefs::GetInt("lockitem_3"), 1);
}

TEST_F(EconomyLocks, CategoriesLongerThanTheMultiplierTableAreLogged) {
  platform::LogCapture log;
  RewardedVideoController* store = MakeStore([](RewardedVideoController& s) {
    // Eight slots are one more than the table covers. The seventh still gets the last multiplier,
    // 5, and the eighth falls back to 1. The list is reported as #1 because positions count from
    // 0.
    s.lockItems = {ListOfList{"A", 0, {}}, ListOfList{"B", 0, std::vector<ListItem>(8)}};
  });
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "LockItems array length more than ItemsRewardMultiplier array length!! LockItems array #1"));
  EXPECT_FLOAT_EQ(store->lockItems[1].listItems[6].multiplier, 5.0f);
  EXPECT_FLOAT_EQ(store->lockItems[1].listItems[7].multiplier, 1.0f);
}

TEST_F(EconomyLocks, LockOnStartTakesEffectFromTheSecondInit) {
  MakeStore();
  LockItem* item = MakeItem(5, TypeOfLock::Simple);
  EXPECT_TRUE(item->isInitialized);
  // Activating the object in MakeItem was the first init, and that one neither writes the key nor
  // shows the lock.
  EXPECT_FALSE(Prefs::HasKey("lockitem_5"));
  EXPECT_FALSE(item->localLockUI->ActiveSelf());
  item->InitLockItem();
  // The default of -1 tells a stored 0, meaning locked, from a key that was not written.
  EXPECT_EQ(Prefs::GetInt("lockitem_5", -1), 0);
  EXPECT_TRUE(item->localLockUI->ActiveSelf());

  // The lambda is wrapped because the item type is deduced from the std::function argument; a bare
  // lambda would not match the template.
  LockItem* free = MakeItem(6, TypeOfLock::Simple, std::function<void(LockItem&)>([](LockItem& i) { i.lockOnStart = false; }));
  free->InitLockItem();
  free->InitLockItem();
  EXPECT_FALSE(Prefs::HasKey("lockitem_6"));
  EXPECT_FALSE(free->localLockUI->ActiveSelf());
}

TEST_F(EconomyLocks, BuyingWithExactlyThePriceEmptiesTheBalanceAndUnlocks) {
  RewardedVideoController* store = MakeStoreWithDialogs();
  // The 500 coins fall short of the first price, 600, and exactly meet the second.
  store->AddCurrency(500, TypeOfCurrency::Coins, -1);
  LockItem* item = MakeItem(4, TypeOfLock::Shop, std::function<void(LockItem&)>([](LockItem& i) { i.price = 600; }));
  item->InitLockItem();
  EXPECT_EQ(item->localShopUI->GetComponentInChildren<platform::UILabel>(true)->Text(), "600");

  // Short: the no-money variant, and the buy button refuses.
  item->ShowLockDialog();
  EXPECT_TRUE(dialogs.noMoneyDialogUI->ActiveSelf());
  EXPECT_FALSE(dialogs.shopLockDialogUI->ActiveSelf());
  Click(dialogs.noMoneyOk);
  EXPECT_FALSE(dialogs.noMoneyDialogUI->ActiveSelf());
  // Calls the purchase directly, without the buy dialog being open, to show that the price is
  // checked again at this point and not just when the dialog is chosen.
  store->ShopLockDialogYes();
  EXPECT_EQ(store->coins, 500);
  EXPECT_FALSE(item->available);

  // The same item is used again with a price that equals the balance, so the price alone decides
  // which dialog appears.
  item->price = 500;
  item->ShowLockDialog();
  ASSERT_TRUE(dialogs.shopLockDialogUI->ActiveSelf());
  EXPECT_EQ(dialogs.buyPriceLabel->Text(), "-500");
  EXPECT_EQ(dialogs.buyCurrency->GetSprite(), store->currencyIcons.coin);
  Click(dialogs.shopYes);
  EXPECT_EQ(store->coins, 0);
  EXPECT_TRUE(item->available);
  EXPECT_EQ(Prefs::GetInt("lockitem_4"), 1);
  EXPECT_FALSE(dialogs.shopLockDialogUI->ActiveSelf());
  EXPECT_FALSE(item->localShopUI->ActiveSelf());
  // The store lets go of the item after the sale, so a later confirmation has nothing to buy.
  EXPECT_FALSE(store->currentLockItem);
}

TEST_F(EconomyLocks, ChoiceDialogGivesWayToTheBuyDialogAndComesBackOnClose) {
  RewardedVideoController* store = MakeStoreWithDialogs();
  store->AddCurrency(100, TypeOfCurrency::Cristals, -1);  // 170 crystals
  LockItem* item = MakeItem(8, TypeOfLock::Shop, std::function<void(LockItem&)>([](LockItem& i) {
    // With a choice, the item first offers buying or watching a video, and either button leads on
    // to a second dialog.
    i.useChoice = true;
    i.currType = TypeOfCurrency::Cristals;
    i.price = 150;
  }));
  item->ShowLockDialog();
  ASSERT_TRUE(dialogs.shopChoiceLockDialogUI->ActiveSelf());
  EXPECT_EQ(dialogs.currentLockItemPriceLabel->Text(), "150");
  Click(dialogs.choiceBuy);
  EXPECT_FALSE(dialogs.shopChoiceLockDialogUI->ActiveSelf());
  EXPECT_EQ(dialogs.buyCurrency->GetSprite(), store->currencyIcons.cristal);
  // Declining the purchase returns to the choice, which the test needs open again to take the
  // video route.
  Click(dialogs.shopNo);
  EXPECT_TRUE(dialogs.shopChoiceLockDialogUI->ActiveSelf());

  // The video option unlocks at the next completed video, and every dialog is gone after it.
  Click(dialogs.choiceVideo);
  EXPECT_TRUE(dialogs.simpleLockDialogUI->ActiveSelf());
  Click(dialogs.simpleYes);
  ads->Watch();
  EXPECT_TRUE(item->available);
  // The price of 150 was affordable, but the video paid for the item, so the crystals stay at 170.
  EXPECT_EQ(store->cristals, 170);
  EXPECT_FALSE(dialogs.simpleLockDialogUI->ActiveSelf());
  EXPECT_FALSE(dialogs.shopChoiceLockDialogUI->ActiveSelf());
}

TEST_F(EconomyLocks, VideoClosedEarlyStillUnlocksASimpleLockItemOnce) {
  RewardedVideoController* store = MakeStoreWithDialogs();
  LockItem* item = MakeItem(2, TypeOfLock::Simple);
  item->InitLockItem();
  std::vector<int> unlocked;
  auto handle = LockItem::OnLockItemUnlock.Add([&](int index) { unlocked.push_back(index); });

  item->ShowLockDialog();
  EXPECT_TRUE(dialogs.simpleLockDialogUI->ActiveSelf());
  EXPECT_EQ(Prefs::GetInt("CurrentLockItem"), 2);
  EXPECT_EQ(dialogs.multiplierLabel->Text(), "1.25");  // the table entry before index 2
  Click(dialogs.simpleYes);
  // Closing early is enough for a simple lock item, in contrast to the several-videos item further
  // down, which counts only completed videos.
  ads->CloseEarly();
  EXPECT_TRUE(item->available);
  EXPECT_EQ(Prefs::GetInt("lockitem_2"), 1);
  EXPECT_FALSE(item->localLockUI->ActiveSelf());
  EXPECT_FALSE(dialogs.simpleLockDialogUI->ActiveSelf());
  EXPECT_FALSE(store->currentLockItem);

  // The item let go of the notification: a later video unlocks nothing again.
  store->ShowVideoBanner();
  ads->Watch();
  // Exactly one entry: a second unlock by the later video would add another 2.
  EXPECT_EQ(unlocked, std::vector<int>{2});
  // The handler refers to the local vector and the event is static, so it must not stay registered
  // after the test.
  LockItem::OnLockItemUnlock.Remove(handle);
}

TEST_F(EconomyLocks, DialogsCloseThemselvesAfterEveryVideo) {
  RewardedVideoController* store = MakeStoreWithDialogs();
  // A completed and an abandoned video end differently, and both have to close the dialogs.
  for (bool toTheEnd : {true, false}) {
    SCOPED_TRACE(toTheEnd ? "watched" : "closed early");
    // Opened by hand, with no item or reward pending, so that closing cannot depend on something
    // having been unlocked.
    for (GameObject* dialog : {dialogs.rewardDialogUI, dialogs.rewardDialogUIFree, dialogs.simpleLockDialogUI,
                               dialogs.shopLockDialogUI})
      dialog->SetActive(true);
    store->ShowVideoBanner();
    if (toTheEnd)
      ads->Watch();
    else
      ads->CloseEarly();
    for (GameObject* dialog : {dialogs.rewardDialogUI, dialogs.rewardDialogUIFree, dialogs.simpleLockDialogUI,
                               dialogs.shopLockDialogUI})
      EXPECT_FALSE(dialog->ActiveSelf()) << dialog->name;
  }
}

TEST_F(EconomyLocks, TwoGlobalLockItemsInARowLeaveNoneCurrent) {
  RewardedVideoController* store = MakeStore();
  auto global = std::function<void(LockItem&)>([](LockItem& i) { i.useGlobalLock = true; });
  LockItem* first = MakeItem(11, TypeOfLock::Simple, global);
  LockItem* second = MakeItem(12, TypeOfLock::Simple, global);
  store->SetLockItem(first);
  EXPECT_EQ(store->currentLockItem.Get(), first);
  store->SetLockItem(second);
  // The second global item does not replace the first; it leaves the store with no current item.
  // The video below therefore unlocks neither, although closing early would unlock a waiting
  // simple item.
  EXPECT_FALSE(store->currentLockItem);
  // Neither waits for a video any more.
  store->ShowVideoBanner();
  ads->CloseEarly();
  EXPECT_FALSE(first->available);
  EXPECT_FALSE(second->available);
}

TEST_F(EconomyLocks, FiveVideoItemCountsDownAndUnlocksOnTheFifth) {
  RewardedVideoController* store = MakeStoreWithDialogs();
  platform::UILabel* label = nullptr;
  GameObject* badge = GameObject::Create("Badge");
  auto* item = MakeItem<CustomVideoCountLI>(7, TypeOfLock::Simple, [&](CustomVideoCountLI& i) {
    // Made inside the callback so that the label exists when the item wakes. Its parent, the
    // badge, is what disappears after the last video.
    label = Label("VideosLeft", &badge->transform);
    i.videosLeftLabel = label;
  });
  item->InitLockItem();
  EXPECT_EQ(label->Text(), "x5");
  // Indexed by videos watched minus one: after the first of five, four are left. The fifth has no
  // entry because the badge is hidden by then.
  const char* const shown[] = {"x4", "x3", "x2", "x1"};
  for (int watched = 1; watched <= 5; ++watched) {
    SCOPED_TRACE(watched);
    // Each video closes the dialogs, so the item has to be opened again for the next one.
    item->ShowLockDialog();
    Click(dialogs.simpleYes);
    ads->Watch();
    // After the fifth video a stored 0 is expected; the default of -1 keeps a missing key from
    // passing for it.
    EXPECT_EQ(Prefs::GetInt("VideosLeft_ForItem7", -1), 5 - watched);
    EXPECT_EQ(item->available, watched == 5);
    if (watched < 5) {
      EXPECT_EQ(label->Text(), shown[watched - 1]);
      EXPECT_TRUE(badge->ActiveSelf());
    }
    EXPECT_FALSE(dialogs.simpleLockDialogUI->ActiveSelf());
  }
  EXPECT_FALSE(badge->ActiveSelf());
  EXPECT_EQ(Prefs::GetInt("lockitem_7"), 1);

  // A video closed early counts nothing.
  Prefs::SetInt("VideosLeft_ForItem9", 2);
  auto* other = MakeItem<CustomVideoCountLI>(9, TypeOfLock::Simple);
  other->ShowLockDialog();
  Click(dialogs.simpleYes);
  ads->CloseEarly();
  // The item took up the stored count of 2 instead of starting at 5, and the abandoned video left
  // it there.
  EXPECT_EQ(other->videosLeft, 2);
  EXPECT_FALSE(other->available);
  (void)store;
}

TEST_F(EconomyLocks, DoubleLockItemHidesItsOverlayWhenItsItemUnlocks) {
  MakeStore();
  LockItem* item = MakeItem(20, TypeOfLock::Simple);
  GameObject* go = GameObject::Create("Double");
  go->SetActive(false);
  auto* mirror = go->AddComponent<economy::DoubleLockItem>();
  // Both fields are set while the object is inactive, so the mirror knows its item when it wakes.
  mirror->lockItem = item;
  mirror->lockObj = GameObject::Create("SecondOverlay");
  go->SetActive(true);
  LockItem* other = MakeItem(21, TypeOfLock::Simple);
  // Every unlock is announced to all listeners with the item's index, so unlocking 21 must leave
  // the overlay that belongs to 20 in place.
  other->Unlock();
  EXPECT_TRUE(mirror->lockObj->ActiveSelf());
  item->Unlock();
  EXPECT_FALSE(mirror->lockObj->ActiveSelf());
}

TEST_F(EconomyLocks, TheGameCatalogueLoadsAndABadSlotKeepsItsPlace) {
  economy::LockCatalogue game;
  // Reads the game's own data, since the fixture points the resource root at the real assets until
  // it is changed below.
  ASSERT_TRUE(game.Load());
  ASSERT_GE(game.categories.size(), 1u);
  EXPECT_TRUE(game.SettingsFor("Main").autogenerateShopPrices);

  std::filesystem::create_directories(dir.Path() / "assets" / "Data");
  std::ofstream(dir.Path() / "assets" / "Data" / "lock_items.json")
      << R"({"version": 1, "categories": [{"name": "A", "startingIndex": 3,
             "slots": [{"typeLock": "Shop", "price": -5}, 7, {"typeLock": "Bogus", "lockOnStart": true}]}]})";
  // From here on resources come from the temporary folder; the fixture puts the earlier root back
  // in TearDown.
  platform::Resources::SetRoot((dir.Path() / "assets").string());
  platform::LogCapture log;
  economy::LockCatalogue bad;
  ASSERT_TRUE(bad.Load());
  // The bare 7 is not a slot, yet it keeps its place. Dropping it would move the third slot up and
  // shift the index, and with it the saved key, of whatever follows.
  ASSERT_EQ(bad.categories[0].listItems.size(), 3u);
  EXPECT_EQ(bad.categories[0].listItems[0].typeLock, TypeOfLock::Shop);
  // The negative price is replaced by 100, while the valid lock type of the same slot is kept.
  EXPECT_EQ(bad.categories[0].listItems[0].price, 100);
  // An unknown lock type falls back to Simple without losing the other fields of the slot, such as
  // lockOnStart.
  EXPECT_EQ(bad.categories[0].listItems[2].typeLock, TypeOfLock::Simple);
  EXPECT_TRUE(bad.categories[0].listItems[2].lockOnStart);
  EXPECT_TRUE(log.Contains("lock_items"));
}

}  // namespace
}  // namespace economytest
