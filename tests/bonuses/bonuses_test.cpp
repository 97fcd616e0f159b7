// In-play bonuses: the coin doubler's five minutes (kept across restarts, their end, the offer
// while one runs), the bonus star's rule about the shell and its use-up, and the tilt
// decoration.
#include <gtest/gtest.h>

#include <memory>

#include "board/sequins_controller.h"
#include "bonuses/acceleration.h"
#include "bonuses/bonus_star.h"
#include "bonuses/double_currency.h"
#include "economy/rewarded_video_controller.h"
#include "economy/time_based_item.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/store/clock.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "services/ads_manager.h"
#include "shell/game.h"
#include "support/temp_dir.h"

namespace {

using bonuses::DoubleCurrency;
using platform::GameObject;
using platform::Prefs;

// The preference store lives in a temporary folder and stays open for the whole test, while the
// engine and its objects can be thrown away and rebuilt. That split is what lets a test play a
// restart: only what was written to Prefs carries over.
class BonusesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Prefs::Open(dir.Path() / "prefs.sqlite"));
    Start();
  }
  void TearDown() override {
    // The engine goes first so that its components do not outlive the open store. The video event
    // is static and would otherwise carry a leftover handler into the next test.
    engine.reset();
    services::AdsManager::OnRewardedVideoShown.Clear();
    Prefs::Close();
  }
  // A run of the game: a finger controller and the doubler with its two screen objects.
  void Start() {
    engine = std::make_unique<platform::Engine>();
    controller = GameObject::Create("Controller")->AddComponent<board::SequinsController>();
    GameObject* go = GameObject::Create("Doubler");
    // The object is switched off while its fields are filled in and switched on last, so the
    // doubler comes alive with its timer, offer and label already set.
    go->SetActive(false);
    doubler = go->AddComponent<DoubleCurrency>();
    doubler->timerObj = GameObject::Create("Timer");
    doubler->adsObj = GameObject::Create("Offer");
    doubler->timerLabel = doubler->timerObj->AddComponent<platform::UILabel>();
    go->SetActive(true);
  }
  void Restart() {
    // Start assigns a new engine over the old pointer, which would build the second before
    // destroying the first. Resetting here keeps the two from existing at once. It also replaces
    // controller and doubler, so pointers saved before a restart are dead.
    engine.reset();
    Start();
  }
  void Frame(float dt = 1.0f / 60.0f) { engine->Step(dt); }

  testsupport::TempDir dir;
  std::unique_ptr<platform::Engine> engine;
  board::SequinsController* controller = nullptr;
  DoubleCurrency* doubler = nullptr;
};

TEST_F(BonusesTest, TheVideoDoublesTheCoinsForFiveMinutesThatSurviveARestart) {
  Frame();
  ASSERT_FALSE(doubler->active);
  EXPECT_FALSE(Prefs::HasKey(DoubleCurrency::kTimerKey)) << "absent on first launch";
  EXPECT_TRUE(doubler->adsObj->ActiveSelf());
  EXPECT_EQ(controller->coinAmount, 1);

  // The store asks the ad facade for the video (there is none here; the test plays the reward).
  GameObject* storeObject = GameObject::Create("Store");
  storeObject->AddComponent<economy::RewardedVideoController>()->noLockItems = true;
  doubler->AdDialogYes();
  doubler->AdDialogYes();  // pressed twice while the video loads: one reward
  ASSERT_EQ(services::AdsManager::OnRewardedVideoShown.Count(), 1);
  // The test stands in for the ad service: invoking the event is what grants the reward, and the
  // handler is expected to remove itself while doing so.
  services::AdsManager::OnRewardedVideoShown.Invoke();
  EXPECT_TRUE(services::AdsManager::OnRewardedVideoShown.Empty()) << "the reward handler is single-use";
  EXPECT_TRUE(doubler->active);
  EXPECT_EQ(controller->coinAmount, 2);
  EXPECT_TRUE(doubler->timerObj->ActiveSelf());
  EXPECT_FALSE(doubler->adsObj->ActiveSelf());
  doubler->AdDialogYes();
  EXPECT_TRUE(services::AdsManager::OnRewardedVideoShown.Empty()) << "no offer while one runs";

  for (int i = 0; i < 60 * 53; ++i) Frame();  // 53 s used
  // 300 seconds less 53 leaves 247, which is 4 minutes and 7 seconds.
  EXPECT_EQ(doubler->timerLabel->Text(), "4:07");

  Restart();  // the minutes used come along
  Frame();
  EXPECT_TRUE(doubler->active);
  EXPECT_EQ(controller->coinAmount, 2);
  // The frame after the restart adds its own 1/60 second to the stored 53, which the tolerance of
  // 0.05 leaves room for.
  EXPECT_NEAR(doubler->timer, 53.0f, 0.05f);
}

TEST_F(BonusesTest, TheDoublerEndsOneFrameAfterItsTimeIsUsedUp) {
  Prefs::SetFloat(DoubleCurrency::kTimerKey, 120.0f);
  Restart();
  // A tiny frame leaves 179.999 seconds, and the label drops the fraction, so it reads 2:59
  // although a full 180 reads 3:00.
  Frame(0.001f);
  EXPECT_TRUE(doubler->active);
  EXPECT_EQ(doubler->timerLabel->Text(), "2:59") << "a stored 120 resumes with 3:00 left";
  EXPECT_EQ(DoubleCurrency::RemainingText(180.0f), "3:00");

  Prefs::SetFloat(DoubleCurrency::kTimerKey, 299.99f);
  Restart();
  // 299.99 plus 0.02 passes 300, yet the doubler is still active after this frame and the store
  // holds the overrun value. The next frame finds it above the limit, writes 0 and puts the coin
  // amount back to 1.
  Frame(0.02f);
  EXPECT_TRUE(doubler->active) << "299.99 s used: this frame still counts";
  EXPECT_GT(Prefs::GetFloat(DoubleCurrency::kTimerKey), 300.0f);
  EXPECT_EQ(controller->coinAmount, 2);
  Frame(0.02f);
  EXPECT_FALSE(doubler->active);
  // The default of -1 tells a stored 0 apart from a missing key: ending the doubler keeps the key
  // and sets it to zero.
  EXPECT_EQ(Prefs::GetFloat(DoubleCurrency::kTimerKey, -1.0f), 0.0f);
  EXPECT_EQ(controller->coinAmount, 1);
  EXPECT_TRUE(doubler->adsObj->ActiveSelf());

  Prefs::SetFloat(DoubleCurrency::kTimerKey, -5.0f);  // damaged
  Restart();
  Frame();
  EXPECT_FALSE(doubler->active);
}

TEST_F(BonusesTest, ABonusStarNeverShowsUnderTheShellAndIsUsedUpWhenItGoes) {
  for (bool withShell : {true, false}) {
    SCOPED_TRACE(withShell ? "with a shell" : "without a shell");
    // A fresh engine for each pass keeps the shell made in the first one from being present in the
    // second.
    Restart();
    if (withShell) GameObject::Create("Game")->AddComponent<shell::Game>();
    GameObject* go = GameObject::Create("BonusStar");
    go->SetActive(false);
    auto* item = go->AddComponent<economy::TimeBasedItem>();
    item->itemIndex = 77;
    item->rewardType = economy::TypeOfReward::Bonus;
    item->timeIndicator = GameObject::Create("Ring")->AddComponent<platform::UISprite>();
    auto* star = go->AddComponent<bonuses::BonusStar>();
    star->star3d = GameObject::Create("Star");
    star->star3d->SetActive(false);
    star->timeOff = 1.0f;
    go->SetActive(true);
    Frame();
    // Setting the flag by hand skips the item's waiting time; the star reacts to it in the
    // following frame.
    item->available = true;  // the offer came free
    Frame();
    EXPECT_EQ(star->Shown(), !withShell);
    // With the shell present the star did not appear, so there is no showing to time out and no
    // offer to use up.
    if (withShell) continue;
    // 70 frames at 1/60 second are about 1.17 seconds, just past the timeOff of 1 second set
    // above.
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_FALSE(star->Shown());
    EXPECT_FALSE(item->available) << "gone unused, the offer is used up";
    EXPECT_TRUE(Prefs::HasKey(economy::TimeBasedItem::PrefKey(77))) << "and its wait starts again";
  }
}

TEST_F(BonusesTest, TheBonusesSwitchTheShellsIconsAndTheTiltTurnsTheDecoration) {
  auto* game = GameObject::Create("Game")->AddComponent<shell::Game>();
  game->bonusIcon = GameObject::Create("CoinIcon");
  // The icon starts hidden, so finding it active later proves that ActivateBonus switched it on.
  game->bonusIcon->SetActive(false);
  auto* star = GameObject::Create("Star")->AddComponent<bonuses::BonusStar>();
  star->type = bonuses::TypeBonusInGame::X2_Coin;
  star->ActivateBonus();
  EXPECT_TRUE(game->isBonusActivate);
  EXPECT_TRUE(game->bonusIcon->ActiveSelf());
  EXPECT_FLOAT_EQ(game->timer_Bonus, 120.0f);
  star->type = bonuses::TypeBonusInGame::X2_Crystal;
  star->ActivateBonus();
  EXPECT_TRUE(game->X2_Spawn_Crystal);
  EXPECT_FLOAT_EQ(game->X2_Spawn_Crystal_timer, 120.0f);

  GameObject* deco = GameObject::Create("Deco");
  deco->transform.SetEulerAngles({0.0f, 30.0f, 0.0f});
  deco->AddComponent<bonuses::Acceleration>();
  platform::Input::acceleration = {0.5f, -0.8f, 0.0f};
  Frame();
  Frame();
  // The acceleration is static, so it is put back before the checks to keep the tilt out of later
  // tests. No frame runs after this, so the angles read below still come from the tilted input.
  platform::Input::acceleration = {0.0f, -1.0f, 0.0f};
  platform::Vector3 e = deco->transform.EulerAngles();
  EXPECT_NEAR(e.x, 10.0f, 0.01f);
  EXPECT_NEAR(e.y, 30.0f, 0.01f);
}

}  // namespace
