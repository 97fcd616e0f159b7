#pragma once
// A running game for the economy tests: a real engine and preference file in a temporary folder,
// the game's assets, a fixed device clock, the real ad facade over a back end the test plays
// like the stand-in network (watch to the end, close early), and a recorder for achievements.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/achievement_progress.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/resources/resources.h"
#include "platform/store/clock.h"
#include "platform/store/device_language.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_label.h"
#include "services/ads_manager.h"
#include "services/i_ads.h"
#include "support/temp_dir.h"
#include "store_stand_ins.h"

namespace economytest {

using economy::RewardedVideoController;
using economy::TypeAchive;
using economy::TypeOfCurrency;
using platform::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

class EconomyFixture : public ::testing::Test {
 public:
  void SetUp() override {
    previousRoot = platform::Resources::Root();
    platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
    platform::DeviceLanguage::SetOverride("en");
    platform::Clock::Set(platform::DateTime(2026, 12, 23, 10, 0, 0, platform::DateTimeKind::Local));
    ASSERT_TRUE(platform::Prefs::Open(dir.Path() / "prefs.sqlite"));
    StartEngine();
  }
  void TearDown() override {
    economy::IAchievementProgress::current.Clear();
    StopEngine();
    platform::Prefs::Close();
    platform::SceneManager::Reset();
    platform::Resources::SetRoot(previousRoot);
    platform::DeviceLanguage::SetOverride("");
    platform::Clock::UseSystemTime();
  }

  // A run of the game: the ad facade with rewarded videos on, over the test back end.
  void StartEngine() {
    engine = std::make_unique<platform::Engine>();
    GameObject* go = GameObject::Create("AdsManager");
    go->SetActive(false);
    go->AddComponent<services::AdsManager>()->useRewardBasedVideo = true;
    ads = go->AddComponent<TestAds>();
    go->SetActive(true);
    services::AdsManager::InitAds(ads);
  }
  void StopEngine() {
    engine.reset();
    ads = nullptr;
    platform::Resources::ClearCache();
  }
  // Quits and starts the game again on the same preference file.
  void Restart() {
    StopEngine();
    platform::Prefs::Close();
    ASSERT_TRUE(platform::Prefs::Open(dir.Path() / "prefs.sqlite"));
    StartEngine();
  }

  void Step(int frames = 1) { engine->StepFrames(frames, kFrame); }

  // A store configured by `configure` before it wakes, with labels for both balances.
  RewardedVideoController* MakeStore(const std::function<void(RewardedVideoController&)>& configure = {}) {
    GameObject* go = GameObject::Create("RewardedVideoController");
    go->SetActive(false);
    auto* store = go->AddComponent<RewardedVideoController>();
    store->currencyLabel = Label("Coins");
    store->crystalsLabel = Label("Crystals");
    if (configure) configure(*store);
    go->SetActive(true);
    return store;
  }
  static platform::UILabel* Label(const std::string& name, platform::Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<platform::UILabel>();
  }
  void UseAchievements() { economy::IAchievementProgress::current.Set(&achievements); }

  testsupport::TempDir dir;
  std::string previousRoot;
  std::unique_ptr<platform::Engine> engine;
  TestAds* ads = nullptr;
  Achievements achievements;
};

}  // namespace economytest
