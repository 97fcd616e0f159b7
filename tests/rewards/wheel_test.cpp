/*
 * Checks the prize wheel from the draw to the payout, and the rule that decides when a spin may be
 * had. ApplyRotation draws a prize into destination and starts the disc; stepping frames, or
 * StopRouletteAndGivePrize, ends the turn and pays through the RewardManager into the store's
 * balances. The store therefore has to exist before a wheel pays. RewardManager::Instance and
 * OnRouletteStopped are reached through their classes rather than through one wheel, so a listener
 * added in a test has to be removed there.
 */
#include <cmath>
#include <string>
#include <vector>

#include "economy/custom_time_based_item.h"
#include "platform/core/game_object.h"
#include "platform/store/clock.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"
#include "platform/store/time_stamp_text.h"
#include "platform/ui/tween_rotation.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_sprite.h"
#include "rewards/reward_manager.h"
#include "rewards/roulette.h"
#include "rewards/roulette_manager.h"
#include "rewards/roulette_prize.h"
#include "rewards_fixture.h"

namespace rewardstest {
namespace {

using platform::GameObject;
using platform::Prefs;
using rewards::RewardManager;
using rewards::Roulette;
using rewards::RouletteManager;
using rewards::RoulettePrize;
using Type = RewardManager::RewardType;

class Wheel : public RewardsFixture {
 public:
  // The store and the achievements get two frames to start before a test builds its wheel.
  void SetUp() override {
    RewardsFixture::SetUp();
    store = MakeStore();
    UseAchievements();
    Step(2);
  }

  // A wheel with a turning disc and the given prizes (kind, weight, amount).
  struct Prize {
    Type type;
    // A share of 100, matched against draws from 0 to 99. Weights that add up to less leave the
    // remaining draws to the first prize.
    int chance;
    int num;
  };
  Roulette* MakeWheel(const std::vector<Prize>& prizes) {
    GameObject* go = GameObject::Create("Wheel");
    // Inactive while it is put together, so that the components start with the disc, the button
    // and the prizes already in place.
    go->SetActive(false);
    go->AddComponent<RewardManager>();
    auto* roulette = go->AddComponent<Roulette>();
    GameObject* disc = GameObject::Create("Disc", &go->transform);
    roulette->tr = disc->AddComponent<platform::TweenRotation>();
    GameObject* button = GameObject::Create("Spin", &go->transform);
    button->AddComponent<platform::UISprite>();
    roulette->theButton = button->AddComponent<platform::UIButton>();
    for (std::size_t i = 0; i < prizes.size(); ++i) {
      GameObject* segment = GameObject::Create("Prize" + std::to_string(i + 1), &disc->transform);
      auto* prize = segment->AddComponent<RoulettePrize>();
      // Prizes are spread evenly round the disc from angle 0: four of them lie at 0, 90, 180 and
      // 270 degrees.
      prize->ItemInit(prizes[i].type, prizes[i].chance, 360.0f * static_cast<float>(i) / prizes.size(), nullptr,
                      prizes[i].num);
      // The position in this list is the number that destination and PrizeFor use, so the order
      // must match the weights given.
      roulette->roulettePrizes.emplace_back(prize);
    }
    go->SetActive(true);
    Step();
    return roulette;
  }

  economy::RewardedVideoController* store = nullptr;
};

TEST_F(Wheel, ADrawLandsOnTheFirstPrizeWhoseRunningSumOfChancesExceedsIt) {
  // Eight prizes laid out with random values: each gets (int)(100 / 8) = 12.
  GameObject* go = GameObject::Create("Layout");
  go->SetActive(false);
  auto* roulette = go->AddComponent<Roulette>();
  auto* layout = go->AddComponent<RouletteManager>();
  layout->roulette = roulette;
  layout->wheel = GameObject::Create("Disc", &go->transform);
  GameObject* segment = GameObject::CreateTemplate("Prize");
  segment->AddComponent<RoulettePrize>();
  layout->segmentTemplate = segment;
  // Eight default entries; the manager makes a segment from the template for each and adds it to
  // the wheel when it starts.
  layout->items.resize(8);
  go->SetActive(true);
  Step();
  ASSERT_EQ(roulette->roulettePrizes.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(roulette->roulettePrizes[i]->chance, 12);
    // Here the angle is the middle of a 45 degree segment: 22.5, 67.5 and so on up to 337.5.
    EXPECT_FLOAT_EQ(roulette->roulettePrizes[i]->angle, 22.5f + 45.0f * i);
    const int num = roulette->roulettePrizes[i]->num;
    EXPECT_TRUE(num % 10 == 0 && num >= 100 && num <= 2000) << num;
  }
  // The running sums are 12, 24, 36, 48, 60, 72, 84 and 96. A draw of 11 is below 12 and gives
  // prize 0, while 12 is not and moves on to prize 1; 50 passes 48 and stops at 60, prize 4.
  // Nothing exceeds 96 to 99, so those draws fall back to prize 0.
  const std::pair<int, int> draws[] = {{0, 0}, {11, 0}, {12, 1}, {50, 4}, {95, 7}, {96, 0}, {99, 0}};
  for (auto [r, prize] : draws) EXPECT_EQ(roulette->PrizeFor(r), prize) << r;
}

TEST_F(Wheel, TenThousandSeededSpinsFollowTheWeights) {
  Roulette* roulette = MakeWheel({{Type::money, 50, 1}, {Type::money, 30, 1}, {Type::crystals, 15, 1}, {Type::milk, 5, 1}});
  // A fixed seed repeats the same draws on each run, so the tolerance below cannot fail by chance
  // now and then.
  platform::Random::Seed(2026);
  std::vector<int> counts(4, 0);
  for (int i = 0; i < 10000; ++i) {
    roulette->ApplyRotation();
    // The prize is settled when the turn starts, so it can be counted before the wheel stops.
    ++counts[roulette->destination];
    // Ends the turn at once, without stepping frames, which keeps ten thousand spins quick.
    roulette->StopRouletteAndGivePrize();
  }
  const double weights[] = {0.50, 0.30, 0.15, 0.05};
  // 0.02 is 200 spins of 10000. At a weight of 50 the standard deviation is about 50 spins, so the
  // margin is four times that.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(counts[i] / 10000.0, weights[i], 0.02) << i;
  EXPECT_FLOAT_EQ(achievements.added[economy::TypeAchive::SpinWheel], 10000.0f);
}

TEST_F(Wheel, EachPrizeKindPaysIntoItsBalanceOrNothing) {
  struct Case {
    Type type;
    int coins, crystals;
    const char* log;
  };
  const Case cases[] = {
      {Type::money, 40, 0, "AddMoney+40"},
      {Type::crystals, 0, 40, "AddCrystals+40"},
      {Type::milk, 0, 0, "AddMilk+40"},
      {Type::customs, 0, 0, nullptr},
  };
  // Built for its RewardManager, which the next line finds through Instance; the wheel itself is
  // never spun.
  Roulette* roulette = MakeWheel({{Type::money, 100, 0}});
  RewardManager* pay = RewardManager::Instance.Get();
  ASSERT_TRUE(pay);
  (void)roulette;
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.type));
    // Balances carry on from case to case, so each case compares with what it found.
    const int coins = store->coins, crystals = store->cristals;
    pay->AddCurrency(k.type, 40);
    EXPECT_EQ(store->coins - coins, k.coins);
    EXPECT_EQ(store->cristals - crystals, k.crystals);
    // Milk has no balance to compare, so its log line is the sign that it was handled. Customs
    // name no line to look for.
    if (k.log) {
      EXPECT_TRUE(platform::Log::HistoryContains(k.log));
    }
  }
}

TEST_F(Wheel, ASpinTurnsOntoItsPrizeAndPaysItOnceWhenTheWheelStops) {
  // Four different amounts, so the balance shows which prize was paid and not just that one was.
  Roulette* roulette = MakeWheel({{Type::money, 25, 10}, {Type::money, 25, 20}, {Type::money, 25, 30}, {Type::money, 25, 40}});
  int stopped = 0;
  Roulette::OnRouletteStopped.Add([&stopped] { ++stopped; });
  const int coins = store->coins;
  roulette->ApplyRotation();
  EXPECT_TRUE(roulette->IsSpinning());
  EXPECT_FALSE(roulette->theButton->IsEnabled());
  Step(60);
  EXPECT_EQ(store->coins, coins);  // still turning
  Step(4 * 60);
  EXPECT_FALSE(roulette->IsSpinning());
  EXPECT_EQ(stopped, 1);
  const RoulettePrize* prize = roulette->roulettePrizes[roulette->destination].Get();
  EXPECT_EQ(store->coins, coins + prize->num);
  // The disc rests with the prize under the pointer.
  const float z = roulette->tr->transform->LocalEulerAngles().z;
  EXPECT_NEAR(std::fmod(z - prize->angle + 720.0f, 360.0f), 0.0f, 0.5f);
  // Skipping after the stop pays nothing more.
  roulette->StopRouletteAndGivePrize();
  EXPECT_EQ(store->coins, coins + prize->num);
  EXPECT_EQ(stopped, 1);
  // The listener holds a reference to the local counter, so it must go before the test returns; a
  // later wheel stopping would otherwise write to a dead variable.
  Roulette::OnRouletteStopped.Clear();
}

TEST_F(Wheel, TheFreeSpinComesFirstThenSpinsForVideosUntilThePeriodsSpinsAreUsed) {
  // A single prize with the full weight makes the balance count the spins, 5 coins for each.
  Roulette* roulette = MakeWheel({{Type::money, 100, 5}});
  // The free spin is due: the last one was long ago.
  Prefs::SetString(economy::TimeBasedItem::PrefKey(7),
                   platform::TimeStampText::Write(platform::Clock::Now().AddDays(-1)));
  GameObject* go = GameObject::Create("Spins");
  go->SetActive(false);
  auto* spins = go->AddComponent<economy::CustomTimeBasedItem>();
  spins->itemIndex = 7;
  // An hour between free spins, well under the day since the stamp written above for the same
  // index, 7.
  spins->timeBetweenOperations = 3600.0f;
  spins->rouletteScript = roulette;
  spins->freeButton = GameObject::Create("Free", &go->transform);
  spins->videoButton = GameObject::Create("Video", &go->transform);
  spins->timeIndicator = go->AddComponent<platform::UISprite>();
  go->SetActive(true);
  Step();
  ASSERT_TRUE(spins->available);
  EXPECT_TRUE(spins->freeButton->ActiveSelf());
  const int coins = store->coins;

  spins->OnClick();  // free: spins at once
  EXPECT_TRUE(roulette->IsSpinning());
  Step(5 * 60);
  EXPECT_EQ(store->coins, coins + 5);
  // Using the free spin opens the period's three video spins and swaps the free button for the
  // video one.
  EXPECT_EQ(Prefs::GetInt(spins->SpinsKey()), 3);
  EXPECT_FALSE(spins->freeButton->ActiveSelf());
  EXPECT_TRUE(spins->videoButton->ActiveSelf());
  EXPECT_TRUE(roulette->theButton->IsEnabled());

  for (int left = 2; left >= 0; --left) {
    SCOPED_TRACE(left);
    spins->OnClick();  // asks for a video; the spin comes with its reward
    EXPECT_FALSE(roulette->IsSpinning());
    ads->Watch();
    // The reward arrives with the watched video, and one frame lets the spin begin.
    Step();
    EXPECT_TRUE(roulette->IsSpinning());
    Step(5 * 60);
    EXPECT_EQ(Prefs::GetInt(spins->SpinsKey()), left);
  }
  // One free spin and three for videos, 4 times 5 coins.
  EXPECT_EQ(store->coins, coins + 20);
  // The period's spins are used: the button waits for the next free spin.
  EXPECT_FALSE(spins->videoButton->ActiveSelf());
  EXPECT_FALSE(roulette->theButton->IsEnabled());
}

}  // namespace
}  // namespace rewardstest
