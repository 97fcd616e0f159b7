// Time-based items: the stored moment of the last use (the shared 64-bit text), the countdown
// across restarts, the free reward and the clock going back.
#include "economy/time_based_item.h"
#include "economy_fixture.h"
#include "platform/core/log.h"
#include "platform/store/time_stamp_text.h"
#include "platform/ui/ui_sprite.h"

namespace economytest {
namespace {

using economy::TimeBasedItem;
using economy::TypeOfReward;
using platform::Clock;
using platform::Prefs;

// Checks an item that becomes available one hour after its last use. Each test writes a last-use
// time to Prefs before creating the item, moves the test clock, and calls Step so that the label,
// ring and glow catch up before they are read. The wait is counted from the saved moment rather
// than from running time, so it goes on across a restart. The store is made before the item, and
// its coin balance shows what a free use paid.
class EconomyTimeBased : public EconomyFixture {
 public:
  TimeBasedItem* MakeItem(TypeOfReward type, int index = 3) {
    GameObject* go = GameObject::Create("Chest");
    // Inactive while the index is set, since the index picks the Prefs key that holds the last
    // use.
    go->SetActive(false);
    auto* item = go->AddComponent<TimeBasedItem>();
    item->itemIndex = index;
    item->rewardType = type;
    item->timerLabel = Label("Timer", &go->transform);
    item->timeIndicator = GameObject::Create("Ring", &go->transform)->AddComponent<platform::UISprite>();
    item->availableEffect = GameObject::Create("Glow", &go->transform);
    go->SetActive(true);
    return item;
  }
  static void StoreLastUse(int index, platform::DateTime moment) {
    Prefs::SetString(TimeBasedItem::PrefKey(index), platform::TimeStampText::Write(moment));
  }
};

TEST_F(EconomyTimeBased, CountdownFromAUseHalfAnHourAgoSurvivesARestart) {
  StoreLastUse(3, Clock::Now().AddSeconds(-1800));
  MakeStore();
  TimeBasedItem* item = MakeItem(TypeOfReward::Free);
  Step();
  EXPECT_FALSE(item->available);
  // The wait is 3600 seconds; 1800 have gone, so 1800 remain and the ring is half full.
  EXPECT_EQ(item->timerLabel->Text(), "30m:00s");
  EXPECT_NEAR(item->timeIndicator->FillAmount(), 0.5f, 0.01f);
  EXPECT_FALSE(item->availableEffect->ActiveSelf());

  // Ten minutes pass before the restart: 2400 seconds gone, 1200 left.
  Clock::Shift(600);
  Restart();
  MakeStore();
  item = MakeItem(TypeOfReward::Free);
  Step();
  EXPECT_EQ(item->timerLabel->Text(), "20m:00s");

  // This brings the total to 3599 seconds, one short; the wait ends at exactly 3600.
  Clock::Shift(1199);
  Step();
  EXPECT_FALSE(item->available);
  EXPECT_EQ(item->timerLabel->Text(), "0m:01s");
  Clock::Shift(1);
  Step();
  EXPECT_TRUE(item->available);
  EXPECT_EQ(item->timerLabel->Text(), "FREE!");
  EXPECT_TRUE(item->availableEffect->ActiveSelf());
}

TEST_F(EconomyTimeBased, FreeRewardPaysAtOnceAndIsFreeAgainOnlyAfterTheWait) {
  UseAchievements();
  StoreLastUse(3, Clock::Now().AddSeconds(-4000));
  GameObject* freeDialog = GameObject::Create("FreeDialog");
  RewardedVideoController* store = MakeStore([&](RewardedVideoController& s) { s.rewardDialogUIFree = freeDialog; });
  TimeBasedItem* item = MakeItem(TypeOfReward::Free);
  Step();
  ASSERT_TRUE(item->available);
  EXPECT_EQ(item->timerLabel->Text(), "FREE!");

  item->ShowUserDialog();
  EXPECT_EQ(store->coins, 500);
  EXPECT_EQ(ads->rewardedShown, 0);
  EXPECT_FALSE(freeDialog->ActiveSelf());
  EXPECT_FALSE(item->available);
  EXPECT_EQ(achievements.added[TypeAchive::OpenChest], 1.0f);
  auto stored = platform::TimeStampText::Read(Prefs::GetString(TimeBasedItem::PrefKey(3)));
  ASSERT_TRUE(stored);
  EXPECT_LT(Prefs::GetString(TimeBasedItem::PrefKey(3))[0], '0');  // local time: bit 63 set, negative text
  // The new wait starts at the use itself, not at the moment the old wait ended 400 seconds
  // earlier.
  EXPECT_EQ(*stored, Clock::Now());

  Step();
  EXPECT_EQ(item->timerLabel->Text(), "60m:00s");
  item->ShowUserDialog();  // still waiting: refused
  EXPECT_EQ(store->coins, 500);
  Clock::Shift(3599);
  Step();
  EXPECT_NE(item->timerLabel->Text(), "FREE!");
  Clock::Shift(1);
  Step();
  EXPECT_EQ(item->timerLabel->Text(), "FREE!");
  item->ShowUserDialog();
  EXPECT_EQ(store->coins, 1000);
}

TEST_F(EconomyTimeBased, UnreadableOrFutureTimesStartTheWaitNow) {
  MakeStore();
  Prefs::SetString(TimeBasedItem::PrefKey(3), "yesterday");
  platform::LogCapture log;
  TimeBasedItem* item = MakeItem(TypeOfReward::Free);
  Step();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "is not a time stamp"));
  EXPECT_FALSE(item->available);
  // Unreadable text costs a full wait; treating it as no wait would hand out a free reward.
  EXPECT_EQ(item->timerLabel->Text(), "60m:00s");

  // The clock set back a day: the wait is one period from now, not a day and an hour.
  StoreLastUse(4, Clock::Now().AddSeconds(86400));
  TimeBasedItem* ahead = MakeItem(TypeOfReward::Free, 4);
  Step();
  // Counted from the future stamp, the wait would be 86400 + 3600 = 90000 seconds, or 1500
  // minutes.
  EXPECT_EQ(ahead->timerLabel->Text(), "60m:00s");
  // The stamp is replaced in Prefs too, so a later start counts from now rather than from
  // tomorrow.
  EXPECT_EQ(*platform::TimeStampText::Read(Prefs::GetString(TimeBasedItem::PrefKey(4))), Clock::Now());
}

}  // namespace
}  // namespace economytest
