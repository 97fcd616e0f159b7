// The currency store: balances and their keys, credits with multipliers, debits, the counting
// labels, the countdown text and the reward dialogs.
#include <cmath>

#include "economy/time_based_item.h"
#include "economy_fixture.h"
#include "platform/core/log.h"
#include "platform/ui/ui_sprite.h"

namespace economytest {
namespace {

using platform::Prefs;

using EconomyStore = EconomyFixture;

// Exercises the store that holds coins and crystals, from waking to the reward dialog. MakeStore
// wakes a configured store, which takes its balances from the preference file; AddCurrency then
// changes the balance, the stored key and the speed at which the labels count. The labels move
// only as frames are stepped, so tests of the text call Step while tests of the balance read the
// fields directly. This first case shows that the 70 starting crystals live in memory alone until
// something is credited.
TEST_F(EconomyStore, FirstRunWithoutCustomCurrencyWritesNothing) {
  RewardedVideoController* store = MakeStore();
  EXPECT_EQ(store->coins, 0);
  EXPECT_EQ(store->cristals, 70);
  EXPECT_FALSE(Prefs::HasKey("shopcurrency"));
  EXPECT_FALSE(Prefs::HasKey("shopcrystals"));
  EXPECT_EQ(store->currencyLabel->Text(), "0");
  EXPECT_EQ(store->crystalsLabel->Text(), "70");
}

TEST_F(EconomyStore, FirstRunWithCustomCurrencyCreditsBothStartAmountsOnce) {
  // The recorder must be in place before the store wakes, because the start amounts are credited
  // during waking.
  UseAchievements();
  auto configure = [](RewardedVideoController& s) {
    s.useCustomCurrency = true;
    s.startCurrency = 300;
  };
  RewardedVideoController* store = MakeStore(configure);
  EXPECT_EQ(store->coins, 300);
  EXPECT_EQ(store->cristals, 140);  // the 70 read back plus the configured 70
  EXPECT_EQ(Prefs::GetInt("shopcurrency"), 300);
  EXPECT_EQ(Prefs::GetInt("shopcrystals"), 140);
  EXPECT_EQ(achievements.added[TypeAchive::CollectMoney], 300.0f);
  EXPECT_EQ(achievements.added[TypeAchive::CollectCrystal], 70.0f);

  // The engine is gone after this, and the old store pointer with it, so a new store is made. With
  // the same configuration a repeated grant would show as 600 coins and 210 crystals.
  Restart();
  store = MakeStore(configure);
  EXPECT_EQ(store->coins, 300);
  EXPECT_EQ(store->cristals, 140);
}

TEST_F(EconomyStore, AddCurrencyAppliesTheItemMultiplierOnlyInsideTheTable) {
  struct Case {
    int itemIndex;
    bool dontUseMultipliers;
    int credited;
  };
  // Item 3 doubles 100 to 200 and item 1 turns it into 125. Items 7 and 9 lie past the table and
  // -1 means no item, so those credit the plain 100.
  const Case cases[] = {{3, false, 200}, {3, true, 100}, {9, false, 100}, {7, false, 100},
                        {1, false, 125}, {-1, false, 100}};
  UseAchievements();
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.itemIndex) + (c.dontUseMultipliers ? " without multipliers" : ""));
    RewardedVideoController* store = MakeStore([&](RewardedVideoController& s) { s.dontUseMultipliers = c.dontUseMultipliers; });
    // The rows share one preference file, so each store wakes with the coins of the rows before
    // it; only the difference is compared.
    int before = store->coins;
    float collected = achievements.added[TypeAchive::CollectMoney];
    int returned = store->AddCurrency(100, TypeOfCurrency::Coins, c.itemIndex);
    EXPECT_EQ(store->coins - before, c.credited);
    EXPECT_EQ(returned, c.itemIndex == -1 ? 100 : c.credited);
    EXPECT_EQ(Prefs::GetInt("shopcurrency"), store->coins);
    // Achievements count the raw amount, before the multiplier.
    EXPECT_EQ(achievements.added[TypeAchive::CollectMoney] - collected, 100.0f);
    // Destroyed at once, so that the next row's store does not wake beside this one.
    platform::DestroyImmediate(store->gameObject);
  }
}

TEST_F(EconomyStore, DebitSetsTheCountSpeedAndAddsNoAchievement) {
  RewardedVideoController* store = MakeStore();
  // Credited before the recorder is set, so the count of calls below can come only from the debit.
  store->AddCurrency(1000, TypeOfCurrency::Coins, -1);
  UseAchievements();
  EXPECT_EQ(store->AddCurrency(-250, TypeOfCurrency::Coins, -1), -250);
  EXPECT_EQ(store->coins, 750);
  // The speed is the size of the debit without its sign, here 250 per second.
  EXPECT_FLOAT_EQ(store->currencyUpdateSpeed, 250.0f);
  EXPECT_EQ(achievements.calls, 0);
  EXPECT_EQ(Prefs::GetInt("shopcurrency"), 750);
}

TEST_F(EconomyStore, BalancesNeverGoBelowZero) {
  RewardedVideoController* store = MakeStore();
  store->AddCurrency(100, TypeOfCurrency::Coins, -1);
  // The limit is inclusive: 100 coins buy a price of 100 but not 101. A currency value outside the
  // known ones is refused even at price 0.
  EXPECT_TRUE(store->CanBuy(100, TypeOfCurrency::Coins));
  EXPECT_FALSE(store->CanBuy(101, TypeOfCurrency::Coins));
  EXPECT_TRUE(store->CanBuy(70, TypeOfCurrency::Cristals));
  EXPECT_FALSE(store->CanBuy(0, static_cast<TypeOfCurrency>(5)));

  platform::LogCapture log;
  // A refused debit returns 0 and takes nothing, not even the 100 that is there.
  EXPECT_EQ(store->AddCurrency(-101, TypeOfCurrency::Coins, -1), 0);
  EXPECT_EQ(store->coins, 100);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "refused a debit of 101 Coins"));

  // A damaged save that holds a debt starts at zero.
  Prefs::SetInt("shopcurrency", -40);
  Restart();
  store = MakeStore();
  EXPECT_EQ(store->coins, 0);
}

TEST_F(EconomyStore, LabelsCountUpAtTheSpeedOfTheLastChange) {
  RewardedVideoController* store = MakeStore();
  Step();
  // 5000 coins lag by 1000 or more, so they count at 10000 per second: half a second.
  store->AddCurrency(5000, TypeOfCurrency::Coins, -1);
  Step(15);
  int shown = std::stoi(store->currencyLabel->Text());
  // Fifteen frames are a quarter of a second, so 2500 coins are due. One frame moves about 167,
  // which the tolerance of 170 allows for.
  EXPECT_NEAR(shown, 2500, 170);
  // With these the count has had 31 frames, just over the 30 that half a second takes.
  Step(16);
  EXPECT_EQ(store->currencyLabel->Text(), "5000");

  // 40 coins count at the floor of 100 per second: 0.4 s.
  store->AddCurrency(40, TypeOfCurrency::Coins, -1);
  Step(12);
  // Twelve frames are 0.2 s, or 20 coins at 100 per second, and one frame adds less than 2.
  EXPECT_NEAR(std::stoi(store->currencyLabel->Text()), 5020, 2);
  Step(13);
  EXPECT_EQ(store->currencyLabel->Text(), "5040");

  // Crystals follow at the same speed.
  store->AddCurrency(30, TypeOfCurrency::Cristals, -1);
  // 30 crystals at 100 per second take 0.3 s, which is 18 frames, so 30 frames are enough.
  Step(30);
  EXPECT_EQ(store->crystalsLabel->Text(), "100");
}

TEST_F(EconomyStore, SecondsToTimeSwitchesToHoursAboveOneHour) {
  // Exactly 3600 seconds still reads as minutes; one more switches to hours, where the seconds are
  // dropped: 7384 is 2 h, 3 min and 4 s. Fractions are cut off and negative input shows as zero.
  const std::pair<float, const char*> cases[] = {
      {59.9f, "0m:59s"}, {75.5f, "1m:15s"}, {3600.0f, "60m:00s"}, {3601.0f, "1h:00m"}, {7384.0f, "2h:03m"},
      {-5.0f, "0m:00s"}};
  for (const auto& [seconds, text] : cases) {
    SCOPED_TRACE(seconds);
    EXPECT_EQ(RewardedVideoController::SecondsToTime(seconds), text);
  }
  // The fields read below are static and hold the last conversion, which in the loop was the
  // negative one, so this value is converted again.
  RewardedVideoController::SecondsToTime(7384.0f);
  EXPECT_EQ(RewardedVideoController::hours, 2);
  EXPECT_EQ(RewardedVideoController::mins, 3);
}

TEST_F(EconomyStore, VideoRewardTimeBasedItemPaysOnceThroughTheRewardDialog) {
  auto* rewardAmount = Label("RewardAmount");
  auto* rewardIcon = GameObject::Create("RewardIcon")->AddComponent<platform::UISprite>();
  GameObject* dialog = GameObject::Create("RewardDialog");
  dialog->SetActive(false);
  RewardedVideoController* store = MakeStore([&](RewardedVideoController& s) {
    s.rewardAmountLabel = rewardAmount;
    s.rewardCurrency = rewardIcon;
    s.rewardDialogUI = dialog;
    // The dialog's icon is compared by pointer further down, so an empty sprite object will do.
    s.currencyIcons.coin = std::make_shared<platform::Sprite>();
  });
  Prefs::SetString(economy::TimeBasedItem::PrefKey(1), "soon");  // not a time stamp: counted as absent
  GameObject* go = GameObject::Create("Video");
  auto* item = go->AddComponent<economy::TimeBasedItem>();
  item->itemIndex = 1;
  item->timeBetweenOperations = 60.0f;
  item->timerLabel = Label("Timer", &go->transform);
  item->timeIndicator = GameObject::Create("Ring", &go->transform)->AddComponent<platform::UISprite>();
  Step();
  EXPECT_FALSE(item->available);
  EXPECT_EQ(item->timerLabel->Text(), "1m:00s");
  EXPECT_EQ(Prefs::GetString(economy::TimeBasedItem::PrefKey(1)), "soon");  // nothing stored before the first use

  // One second more than the 60 the item waits, without stepping thousands of frames.
  platform::Clock::Shift(61.0);
  Step();
  ASSERT_TRUE(item->available);
  EXPECT_FALSE(item->timerLabel->gameObject->ActiveSelf());
  item->ShowUserDialog();
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_EQ(rewardAmount->Text(), "+2000");
  EXPECT_EQ(rewardIcon->GetSprite(), store->currencyIcons.coin);

  // Accepting the dialog leads to a video; the 2000 coins are checked once that has been watched
  // to the end.
  store->RewardDialogYes();
  ads->Watch();
  EXPECT_EQ(store->coins, 2000);
  EXPECT_FALSE(dialog->ActiveSelf());
  EXPECT_FALSE(item->available);
  EXPECT_TRUE(item->timerLabel->gameObject->ActiveSelf());

  // A later video for someone else pays this item nothing more.
  store->ShowVideoBanner();
  ads->Watch();
  // Still 2000: the item must have stopped listening after its own payment, or this would be 4000.
  EXPECT_EQ(store->coins, 2000);
}

}  // namespace
}  // namespace economytest
