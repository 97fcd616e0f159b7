/*
 * Checks the daily reward calendar, which pays one day at a time and goes by the date a server
 * sends, not by the device clock. Opening the window and claiming each ask for that date; the
 * answer decides whether the current day stays, advances or starts over, and whether the claim
 * button is enabled. Progress lives in preferences: the day index, a flag per claimed day and the
 * moment the next claim opens. Tests set the served date first, then open the calendar, and call
 * Settle to let an answer arrive before looking at the result. Reopening on the same preferences
 * plays the part of a restart.
 */
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/store/clock.h"
#include "platform/store/prefs.h"
#include "platform/store/time_stamp_text.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "rewards/daily_reward_item.h"
#include "rewards/daily_rewards_controller.h"
#include "rewards_fixture.h"
#include "services/localization_manager.h"

namespace rewardstest {
namespace {

using platform::GameObject;
using platform::Prefs;
using rewards::ClaimButton;
using rewards::DailyRewardItemMono;
using rewards::DailyRewardsController;
using rewards::DailyRewardsPeriod;
using rewards::DailyRewardType;

class DailyCalendar : public RewardsFixture {
 public:
  void SetUp() override {
    RewardsFixture::SetUp();
    services::LocalizationManager::Create();
    store = MakeStore();
    Step(2);
  }

  // A calendar with its windows, generated days, tiles from a template and the claim button.
  DailyRewardsController* MakeCalendar(DailyRewardsPeriod period = DailyRewardsPeriod::Week) {
    // Built inactive so that the controller starts with its windows, tile template and button
    // already set. The button and the controller point at each other, so both links are made
    // before activation.
    GameObject* go = GameObject::Create("Calendar");
    go->SetActive(false);
    auto* c = go->AddComponent<DailyRewardsController>();
    c->rewardsPeriod = period;
    c->generateDailyRewards = true;
    c->dailyRewardContainer = GameObject::Create("Window", &go->transform);
    c->offlineDialog = GameObject::Create("Offline", &go->transform);
    c->waitingDialog = GameObject::Create("Waiting", &go->transform);
    // The window starts closed, so creating a calendar is not enough to show it: Reopen has to
    // open it, and that is what asks for the date.
    c->closeDailyRewardContainerOnStart = true;
    GameObject* tile = GameObject::CreateTemplate("Tile");
    auto* mono = tile->AddComponent<DailyRewardItemMono>();
    mono->dayLabel = Label("Day", &tile->transform);
    mono->rewardValueLabel = Label("Amount", &tile->transform);
    c->tileTemplate = tile;
    c->rewardItemsContainer = GameObject::Create("Days", &c->dailyRewardContainer->transform);
    c->rewardItemsContainer->AddComponent<platform::UIGrid>();
    GameObject* buttonObject = GameObject::Create("Claim", &c->dailyRewardContainer->transform);
    buttonObject->AddComponent<platform::UISprite>();
    buttonObject->AddComponent<platform::UIButton>();
    Label("Label", &buttonObject->transform);
    auto* button = buttonObject->AddComponent<ClaimButton>();
    button->controller = c;
    button->spinner = GameObject::Create("Spinner", &buttonObject->transform);
    button->spinner->SetActive(false);
    c->claimButton = button;
    go->SetActive(true);
    Step();
    return c;
  }
  // Quits and comes back: a new calendar on the same preference file.
  DailyRewardsController* Reopen(DailyRewardsController* old) {
    // Destroys the old calendar before making the new one; nothing but the preferences carries
    // over. Pass null when there is none, and don't use the old pointer afterwards.
    if (old) platform::DestroyImmediate(old->gameObject);
    DailyRewardsController* c = MakeCalendar(calendarPeriod);
    c->OpenRewardsWindow();
    Settle();
    return c;
  }
  void Claim(DailyRewardsController* c) {
    // Presses the button whether it is enabled or not, so a test can also show that a claim which
    // isn't open pays nothing.
    c->claimButton->OnPress();
    Settle();
  }
  bool ClaimEnabled(DailyRewardsController* c) { return c->claimButton->isEnabled; }

  economy::RewardedVideoController* store = nullptr;
  // Read by Reopen for the calendars it makes; a test that wants a month sets it before calling
  // that.
  DailyRewardsPeriod calendarPeriod = DailyRewardsPeriod::Week;
};

// Covers one claim from the press to what is saved, including a double press while the answer is
// on its way and another press after the payment.
TEST_F(DailyCalendar, TheFirstClaimPaysDayOneOnceAndOpensTheNextDayAtMidnight) {
  ServeLocal(2026, 12, 24, 10, 0, 0);
  DailyRewardsController* c = Reopen(nullptr);
  EXPECT_TRUE(c->dailyRewardContainer->ActiveSelf());
  EXPECT_FALSE(c->offlineDialog->ActiveSelf());
  ASSERT_TRUE(ClaimEnabled(c));
  ASSERT_EQ(c->rewardItemsMono.size(), 7u);
  // Tiles are counted from 0 and labels from 1. Day 7 shows 100 because it is the bonus day, with
  // an amount from its own series, and not the seventh step of the growing money amounts.
  EXPECT_EQ(c->rewardItemsMono[6]->dayLabel->Text(), "Day 7");
  EXPECT_EQ(c->rewardItemsMono[6]->rewardValueLabel->Text(), "100");
  const int coins = store->coins;

  // Two presses before the answer arrives: one request, one payment.
  c->claimButton->OnPress();
  c->claimButton->OnPress();
  EXPECT_FALSE(ClaimEnabled(c));
  EXPECT_TRUE(c->claimButton->spinner->ActiveSelf());
  Settle();
  EXPECT_FALSE(c->claimButton->spinner->ActiveSelf());
  EXPECT_EQ(store->coins, coins + 100);
  // The saved day is an index, so the first day is 0; the default of -1 tells a saved 0 from a
  // missing key.
  EXPECT_EQ(Prefs::GetInt("DailyRewardDay", -1), 0);
  EXPECT_EQ(Prefs::GetInt("DailyRewardDay_0"), 1);
  auto next = platform::TimeStampText::Read(Prefs::GetString("DailyRewardLastClaimDate"));
  ASSERT_TRUE(next);
  // Despite its name, the key holds the moment the next claim opens: claimed on the 24th at 10:00,
  // it stores the 25th at 00:00.
  EXPECT_EQ(*next, DateTime(2026, 12, 25, 0, 0, 0, DateTimeKind::Local));
  EXPECT_FALSE(ClaimEnabled(c));
  Claim(c);
  EXPECT_EQ(store->coins, coins + 100);
}

TEST_F(DailyCalendar, TheServersDayDecidesWhetherTheCalendarAdvancesWaitsOrStartsOver) {
  // After a first claim on 24 December at 10:00 the next claim opens at midnight and stays open
  // for updateDayTime (86401 s) after it.
  struct Case {
    const char* name;
    int day, hour, minute, second;
    int expectedDay;
    bool claimable;
    int paid;  // by a claim now
  };
  // The next claim opens on the 25th at 00:00:00, and 86401 s later it is the 26th at 00:00:01. At
  // that very second nothing can be claimed; one second later the day counts as missed and the
  // calendar starts over with 100. Within the window day index 1 pays 150.
  const Case cases[] = {
      {"later the same day", 24, 23, 0, 0, 0, false, 0},
      {"the next day", 25, 9, 0, 0, 1, true, 150},
      {"exactly updateDayTime after midnight", 26, 0, 0, 1, 0, false, 0},
      {"a day missed", 26, 0, 0, 2, 0, true, 100},
      {"a week later", 31, 12, 0, 0, 0, true, 100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case begins from a clean state and makes its own first claim, so what an earlier case
    // saved can't shift the day.
    Prefs::DeleteAll();
    ServeLocal(2026, 12, 24, 10, 0, 0);
    DailyRewardsController* c = Reopen(nullptr);
    Claim(c);
    ServeLocal(2026, 12, k.day, k.hour, k.minute, k.second);
    // The served date has changed, but the calendar only learns of it by asking, which the
    // reopening does.
    c = Reopen(c);
    EXPECT_EQ(c->currentRewardDay, k.expectedDay);
    EXPECT_EQ(ClaimEnabled(c), k.claimable);
    const int coins = store->coins;
    Claim(c);
    EXPECT_EQ(store->coins - coins, k.paid);
    platform::DestroyImmediate(c->gameObject);
  }
}

TEST_F(DailyCalendar, TheLastDayOfTheCycleLeadsBackToTheFirst) {
  for (DailyRewardsPeriod period : {DailyRewardsPeriod::Week, DailyRewardsPeriod::Month}) {
    SCOPED_TRACE(static_cast<int>(period));
    calendarPeriod = period;
    Prefs::DeleteAll();
    // The period's enum value is its number of days, so a week gives 6 as the last index.
    const int last = static_cast<int>(period) - 1;
    // Claimed every day up to the last, which was claimed yesterday.
    Prefs::SetInt("DailyRewardDay", last);
    for (int i = 0; i <= last; ++i) Prefs::SetInt("DailyRewardDay_" + std::to_string(i), 1);
    // Midnight at the start of the 24th is what a claim on the 23rd leaves behind, so at 08:00 the
    // next claim is open and no day was missed. The return to day 0 therefore comes from the end
    // of the cycle alone.
    Prefs::SetString("DailyRewardLastClaimDate",
                     platform::TimeStampText::Write(DateTime(2026, 12, 24, 0, 0, 0, DateTimeKind::Local)));
    ServeLocal(2026, 12, 24, 8, 0, 0);
    DailyRewardsController* c = Reopen(nullptr);
    EXPECT_EQ(c->currentRewardDay, 0);
    // The claimed flags and the stored date must go when the cycle restarts, or the first day
    // would still look claimed.
    EXPECT_FALSE(Prefs::HasKey("DailyRewardDay_" + std::to_string(last)));
    EXPECT_FALSE(Prefs::HasKey("DailyRewardLastClaimDate"));
    EXPECT_TRUE(ClaimEnabled(c));
    platform::DestroyImmediate(c->gameObject);
  }
}

TEST_F(DailyCalendar, WithoutADateTheNoConnectionWindowShowsAndNothingIsPaid) {
  // No header, text that isn't a date, and a well-formed date in a zone other than GMT: all three
  // must be treated like having no connection.
  for (const char* header : {"", "yesterday at noon", "Thu, 24 Dec 2026 10:00:00 PST"}) {
    SCOPED_TRACE(header);
    Prefs::DeleteAll();
    server.SetDateHeader(header);
    DailyRewardsController* c = Reopen(nullptr);
    EXPECT_TRUE(c->offlineDialog->ActiveSelf());
    EXPECT_FALSE(c->dailyRewardContainer->ActiveSelf());
    EXPECT_FALSE(c->waitingDialog->ActiveSelf());
    platform::DestroyImmediate(c->gameObject);
  }
  // Refused connection on open; then online on open and offline on the claim.
  platform::TimeServerSettings::SetRunOverride(testsupport::DateServer::RefusedUrl());
  DailyRewardsController* c = Reopen(nullptr);
  EXPECT_TRUE(c->offlineDialog->ActiveSelf());
  platform::TimeServerSettings::SetRunOverride(server.Url());
  ServeLocal(2026, 12, 24, 10, 0, 0);
  c = Reopen(c);
  ASSERT_TRUE(c->dailyRewardContainer->ActiveSelf());
  // The window opened with a good date, but a claim asks again for itself, so losing the date in
  // between must switch to the offline window without paying or flagging the day.
  server.SetDateHeader("");
  const int coins = store->coins;
  Claim(c);
  EXPECT_TRUE(c->offlineDialog->ActiveSelf());
  EXPECT_FALSE(c->dailyRewardContainer->ActiveSelf());
  EXPECT_EQ(store->coins, coins);
  EXPECT_FALSE(Prefs::HasKey("DailyRewardDay_0"));
  // Back online: the same day is still there to claim.
  ServeLocal(2026, 12, 24, 10, 5, 0);
  c = Reopen(c);
  Claim(c);
  EXPECT_EQ(store->coins, coins + 100);
}

TEST_F(DailyCalendar, MovingTheDeviceClockChangesNothing) {
  ServeLocal(2026, 12, 24, 10, 0, 0);
  DailyRewardsController* c = Reopen(nullptr);
  Claim(c);
  for (int days : {3, -3, 400}) {
    SCOPED_TRACE(days);
    // The device clock jumps 3 days ahead, 3 back and 400 ahead, while the server stays an hour
    // after the claim. If the device time counted, a jump ahead would look like a missed day and
    // reopen the claim.
    platform::Clock::Set(DateTime(2026, 12, 24, 11, 0, 0, DateTimeKind::Local).AddDays(days));
    ServeLocal(2026, 12, 24, 11, 0, 0);
    c = Reopen(c);
    EXPECT_EQ(c->currentRewardDay, 0);
    EXPECT_TRUE(c->ClaimToday());
    EXPECT_FALSE(ClaimEnabled(c));
  }
}

TEST_F(DailyCalendar, TheCountdownOpensTheNextDayWithoutReopeningTheWindow) {
  // Claimed 60 s before midnight, so the next day opens after 60 s of stepped frames.
  ServeLocal(2026, 12, 24, 23, 59, 0);
  DailyRewardsController* c = Reopen(nullptr);
  Claim(c);
  ASSERT_FALSE(ClaimEnabled(c));
  const int requests = server.Requests();
  // The server already reports the next day. The unchanged request count below thus shows that the
  // calendar waits for its own countdown before it asks.
  ServeLocal(2026, 12, 25, 0, 0, 30);
  Step(58 * 60);  // 58 s: the next day is not open yet, nothing is asked
  EXPECT_EQ(server.Requests(), requests);
  // 58 s and 3 s make 61, just past the opening. One request follows, and its answer, not the
  // countdown itself, moves the calendar to day index 1.
  Step(3 * 60);
  Settle();
  EXPECT_EQ(server.Requests(), requests + 1);
  EXPECT_EQ(c->currentRewardDay, 1);
  EXPECT_TRUE(ClaimEnabled(c));
  const int coins = store->coins;
  Claim(c);
  EXPECT_EQ(store->coins, coins + 150);
}

TEST_F(DailyCalendar, FramesGoOnWhileASlowAnswerIsOnItsWay) {
  ServeLocal(2026, 12, 24, 10, 0, 0);
  DailyRewardsController* c = Reopen(nullptr);
  // Set after the window has opened, so the delay falls on the claim's request alone.
  server.SetDelay(0.5);
  const int coins = store->coins;
  c->claimButton->OnPress();
  Step(10);  // returns at once: nothing waits for the answer
  EXPECT_TRUE(c->IsFetching());
  EXPECT_TRUE(c->claimButton->spinner->ActiveSelf());
  // While the answer is pending the spinner shows, the button is disabled and no coins move:
  // payment waits for the date.
  EXPECT_FALSE(ClaimEnabled(c));
  EXPECT_EQ(store->coins, coins);
  Settle();
  EXPECT_EQ(store->coins, coins + 100);
  EXPECT_FALSE(c->claimButton->spinner->ActiveSelf());
}

TEST_F(DailyCalendar, AClaimCalledOffByReopeningTheWindowPaysNothingAndCanBeMadeAgain) {
  ServeLocal(2026, 12, 24, 10, 0, 0);
  DailyRewardsController* c = Reopen(nullptr);
  server.SetDelay(0.5);
  const int coins = store->coins;
  c->claimButton->OnPress();
  Step(2);
  // Closing does not cancel the request. Opening does: it drops the pending claim and asks for the
  // date anew, so the coins stay as they were and the day can still be claimed.
  c->CloseRewardsWindow();  // the claim goes on in the background...
  EXPECT_TRUE(c->IsFetching());
  c->OpenRewardsWindow();  // ...until the window opens again and asks anew
  Settle();
  EXPECT_EQ(store->coins, coins);
  EXPECT_FALSE(c->claimButton->spinner->ActiveSelf());
  EXPECT_TRUE(ClaimEnabled(c));
  server.SetDelay(0.0);
  Claim(c);
  EXPECT_EQ(store->coins, coins + 100);
}

TEST_F(DailyCalendar, GeneratedCalendarsGrowTheirAmountsAndMakeEveryStepADayABonusDay) {
  struct Case {
    int bonusStep;
    std::vector<std::string> values;
    std::vector<DailyRewardType> types;
  };
  using T = DailyRewardType;
  // Money amounts grow by 50, then 100, 150 and so on: 100, 150, 250, 400, 600, 850, 1150. Bonus
  // days pay crystals from a separate series with the same start, and the money series pauses on
  // them. With step 3, days 3 and 6 give 100 and 150 crystals while day 4 goes on with 250. Step 0
  // means no bonus days.
  const Case cases[] = {
      {7, {"100", "150", "250", "400", "600", "850", "100"}, {T::Money, T::Money, T::Money, T::Money, T::Money, T::Money, T::Crystals}},
      {3, {"100", "150", "100", "250", "400", "150", "600"}, {T::Money, T::Money, T::Crystals, T::Money, T::Money, T::Crystals, T::Money}},
      {0, {"100", "150", "250", "400", "600", "850", "1150"}, {T::Money, T::Money, T::Money, T::Money, T::Money, T::Money, T::Money}},
  };
  DailyRewardsController* c = MakeCalendar();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.bonusStep);
    c->generatedRewardBonusStep = k.bonusStep;
    // Called again on the same controller for each case: it must replace the earlier days, since
    // the size is checked to be 7 each time.
    c->GenerateDailyRewards();
    ASSERT_EQ(c->dailyRewards.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
      EXPECT_EQ(c->dailyRewards[i].rewardValue, k.values[i]) << i;
      EXPECT_EQ(c->dailyRewards[i].rewardType, k.types[i]) << i;
    }
  }
}

}  // namespace
}  // namespace rewardstest
