// The ad facade and its back end on the stand-in ad network, driven by the stepped clock: the
// staggered start, pacing, load retries, the reward notifications and removing ads.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "services/adnet_mediation_manager.h"
#include "services/ads_manager.h"
#include "services/services_fixture.h"

namespace services {
namespace {

using platform::AdFormat;
using platform::AdNetwork;
using platform::AdSettings;
using platform::Time;

AdSettings QuickSettings() {
  AdSettings s;
  s.initLatency = 0.25f;
  s.loadLatencyMin = s.loadLatencyMax = 0.5f;
  s.rewardedLength = 3.0f;
  s.interstitialCloseDelay = 2.0f;
  s.bannerRefresh = 0.0f;
  s.failureCodes = {platform::AdErrorCode::NoFill};
  return s;
}

// What the network saw and showed, with the game time of each.
struct NetworkWatch {
  NetworkWatch() {
    AdNetwork::onLoadRequested.Add([this](AdFormat f, const std::string&) { loads[f].push_back(Time::timeExact); });
    AdNetwork::interstitialEvents.onDisplayed.Add([this](const std::string&, const platform::AdInfo&) {
      shown[AdFormat::Interstitial].push_back(Time::timeExact);
    });
    AdNetwork::rewardedEvents.onDisplayed.Add([this](const std::string&, const platform::AdInfo&) {
      shown[AdFormat::Rewarded].push_back(Time::timeExact);
    });
  }
  std::map<AdFormat, std::vector<double>> loads, shown;
};

class ServicesAds : public testing::ServicesFixture {
 public:
  void SetUp() override {
    ServicesFixture::SetUp();
    AdNetwork::UseSettings(QuickSettings());
  }

  // A new run of the game on the same preference file.
  void Restart() {
    StopEngine();
    StartEngine();
    AdNetwork::UseSettings(QuickSettings());
  }

  // The scene's ad object; the moment the back end registers is kept in registeredAt.
  AdsManager* Create() {
    AdsManager::OnAdsInitEvent.Add([this] { registeredAt = Time::timeExact; });
    AdsManager* facade = CreateAdsObjects(false);
    backEnd = AdnetMediationManager::Instance.Get();
    return facade;
  }
  void RunUntilRegistered() {
    for (int i = 0; i < 600 && !AdsManager::isInit; ++i) Step();
    ASSERT_TRUE(AdsManager::isInit);
  }
  // From now until every format has its first advert (the rewarded one starts last).
  void RunUntilAllLoaded() {
    RunUntilRegistered();
    StepSeconds(5.1f);
    ASSERT_TRUE(AdNetwork::IsInterstitialReady(backEnd->InterstitialAdUnitId));
    ASSERT_TRUE(AdNetwork::IsRewardedAdReady(backEnd->RewardedAdUnitId));
  }
  void Configure(void (*change)(AdSettings&)) {
    AdSettings s = AdNetwork::Settings();
    change(s);
    AdNetwork::UseSettings(s);
  }

  double registeredAt = -1.0;
  AdnetMediationManager* backEnd = nullptr;
};

constexpr double kFrameSlack = 2.5 * testing::kFrame;

TEST_F(ServicesAds, TheFormatsStartOneSecondApartAndEveryLoadWaitsFirst) {
  platform::LogCapture log;
  NetworkWatch watch;
  bool allInit = false;
  AdnetMediationManager::OnAllAdsInit.Add([&](bool all) { allInit = all; });
  Create();
  RunUntilRegistered();
  // The back end waits 2 s on its first frame, then the network takes its init latency.
  EXPECT_NEAR(registeredAt, 2.25, kFrameSlack);
  StepSeconds(5.1f);

  // The banner loads as it is created; the full-screen formats wait 1.5 s before each load.
  struct Expected {
    AdFormat format;
    double after;
  };
  for (const Expected& e : {Expected{AdFormat::Banner, 1.0}, Expected{AdFormat::Interstitial, 3.5},
                            Expected{AdFormat::Rewarded, 4.5}}) {
    SCOPED_TRACE(std::string(platform::AdFormatName(e.format)));
    ASSERT_EQ(watch.loads[e.format].size(), 1u);
    EXPECT_NEAR(watch.loads[e.format][0] - registeredAt, e.after, kFrameSlack);
  }
  EXPECT_TRUE(allInit);
  EXPECT_TRUE(AdNetwork::IsBannerVisible());
  EXPECT_TRUE(backEnd->isBannerShowing);
  for (const char* line : {"Kivo EditorDelayInit!", "AdsManager initialized!", "Kivo SDK Initialized",
                           "Start AdInitCoroutine: InitializeBannerAds | AdsInitDelay: 0",
                           "Start AdInitCoroutine: InitializeInterstitialAds | AdsInitDelay: 1",
                           "Start AdInitCoroutine: InitializeRewardedAds | AdsInitDelay: 2",
                           "Banner ad loaded! 0000000000000003", "Interstitial loaded! 0000000000000001",
                           "Rewarded ad loaded"})
    EXPECT_EQ(log.Count(line), 1) << line;
}

TEST_F(ServicesAds, PacedInterstitialsShowAtMostOncePerMinuteCountedFromEachRequest) {
  platform::LogCapture log;
  NetworkWatch watch;
  Create();
  RunUntilAllLoaded();
  auto& shown = watch.shown[AdFormat::Interstitial];
  const double t0 = Time::timeExact;
  int callbacks = 0;
  // An interstitial on screen and the next one loaded again before each later request.
  auto closeAndReload = [&] {
    AdNetwork::ScriptClose();
    StepSeconds(2.5f);
  };

  AdsManager::ShowInterstitial(false, [&] { ++callbacks; });
  EXPECT_EQ(callbacks, 0);  // the callback waits for the advert to be displayed
  Step();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(AdsManager::CanShowInterstitial());
  closeAndReload();

  StepSeconds(10.0f - static_cast<float>(Time::timeExact - t0));
  AdsManager::ShowInterstitial(false);
  Step();
  EXPECT_EQ(shown.size(), 1u) << "10 s after the first request";

  StepSeconds(10.0f);
  AdsManager::ShowInterstitial(true);  // instant: past the gate, and the timer is left alone
  Step();
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(log.Count("AdsManager ShowInterstitial! Instant!"), 1);
  closeAndReload();

  StepSeconds(59.0f - static_cast<float>(Time::timeExact - t0));
  AdsManager::ShowInterstitial(false);
  Step();
  EXPECT_EQ(shown.size(), 2u) << "59 s after the first request";
  EXPECT_EQ(log.Count("AdsManager Can Show Interstitial!"), 0);

  StepSeconds(1.1f);
  EXPECT_TRUE(AdsManager::CanShowInterstitial());
  EXPECT_EQ(log.Count("AdsManager Can Show Interstitial!"), 1);
  AdsManager::ShowInterstitial(false);
  Step();
  EXPECT_EQ(shown.size(), 3u);
  EXPECT_EQ(callbacks, 1);  // stored callbacks run once
  EXPECT_EQ(log.Count("AdsManager ShowInterstitial!"), 3);  // the ignored requests log nothing
  // The pacing counts game time: the game and its sound go on as they were while it shows.
  EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(ServicesAds, FailedLoadsRetryWithADoublingDelayThatASuccessResets) {
  platform::LogCapture log;
  NetworkWatch watch;
  Configure([](AdSettings& s) { s.interstitialFillRate = s.rewardedFillRate = 0.0f; });
  Create();
  RunUntilRegistered();
  // Request k fails 0.5 s later; the next goes out 2^k s after that, plus the 1.5 s wait. So
  // the fifth requests go out 41.5 s (interstitial) and 42.5 s (rewarded) after registration.
  StepSeconds(35.0f);
  Configure([](AdSettings& s) { s.interstitialFillRate = s.rewardedFillRate = 1.0f; });
  StepSeconds(9.0f);

  struct Case {
    AdFormat format;
    const char* failureLine;
    const std::int32_t* attempts;
  };
  const Case cases[] = {
      {AdFormat::Interstitial, "Interstitial failed to load with error code: NoFill",
       &backEnd->interstitialRetryAttempt},
      {AdFormat::Rewarded, "Rewarded ad failed to load with error code: NoFill", &backEnd->rewardedRetryAttempt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(platform::AdFormatName(c.format)));
    const std::vector<double>& loads = watch.loads[c.format];
    ASSERT_EQ(loads.size(), 5u);
    const double gaps[] = {4.0, 6.0, 10.0, 18.0};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(loads[k + 1] - loads[k], gaps[k], kFrameSlack) << "after failure " << k + 1;
    EXPECT_EQ(log.Count(c.failureLine), 4);
    EXPECT_EQ(*c.attempts, 0);  // the fifth load was filled
  }
  EXPECT_TRUE(backEnd->intInitialized && backEnd->rewardInitialized);

  // After the reset the first failure waits 2 s again.
  Configure([](AdSettings& s) { s.interstitialFillRate = 0.0f; });
  AdsManager::ShowInterstitial(true);
  Step();
  AdNetwork::ScriptClose();
  StepSeconds(5.8f);  // the seventh request is out, not answered yet
  const std::vector<double>& loads = watch.loads[AdFormat::Interstitial];
  ASSERT_EQ(loads.size(), 7u);
  EXPECT_NEAR(loads[6] - loads[5], 4.0, kFrameSlack);
  EXPECT_EQ(backEnd->interstitialRetryAttempt, 1);
}

TEST_F(ServicesAds, ARewardedVideoPaysItsCapturedHandlersOnlyWhenWatchedToTheEnd) {
  Create();
  RunUntilRegistered();
  int captured = 0, late = 0, lockStays = 0, lockOnce = 0;
  auto addCaptured = [&] { AdsManager::OnRewardedVideoShown.Add([&] { ++captured; }); };
  AdsManager::OnRewardedVideoShown_Lock.Add([&] { ++lockStays; });

  // No video loaded yet: nothing happens and the handler keeps waiting for the next request.
  addCaptured();
  EXPECT_FALSE(AdsManager::IsRewardedAvailable());
  AdsManager::ShowRewarded();
  Step();
  EXPECT_FALSE(AdNetwork::IsFullscreenAdShowing());
  EXPECT_EQ(AdsManager::OnRewardedVideoShown.Count(), 1u);
  StepSeconds(5.1f);

  struct Case {
    const char* name;
    bool watch;
    int captured, lockStays;
  };
  for (const Case& c : {Case{"closed early", false, 0, 1}, Case{"watched to the end", true, 1, 2}}) {
    SCOPED_TRACE(c.name);
    captured = late = lockStays = lockOnce = 0;
    if (AdsManager::OnRewardedVideoShown.Empty()) addCaptured();
    platform::EventHandle once;
    once = AdsManager::OnRewardedVideoShown_Lock.Add([&] {
      ++lockOnce;
      AdsManager::OnRewardedVideoShown_Lock.Remove(once);
    });
    ASSERT_TRUE(AdsManager::IsRewardedAvailable());
    AdsManager::ShowRewarded();
    Step();
    ASSERT_TRUE(AdNetwork::IsFullscreenAdShowing());
    // Added while the video plays: not part of this video's reward.
    AdsManager::OnRewardedVideoShown.Add([&] { ++late; });
    if (c.watch) {
      AdNetwork::ScriptWatch();
      StepSeconds(3.0f);
    } else {
      StepSeconds(1.0f);
      AdNetwork::ScriptClose();
    }
    Step();
    EXPECT_FALSE(AdNetwork::IsFullscreenAdShowing());
    EXPECT_EQ(captured, c.captured);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(lockStays, c.lockStays);
    EXPECT_EQ(lockOnce, 1);
    EXPECT_TRUE(AdsManager::OnRewardedVideoShown.Empty());
    EXPECT_EQ(AdsManager::OnRewardedVideoShown_Lock.Count(), 1u);
    EXPECT_FALSE(backEnd->currentRewardCallback);
    StepSeconds(2.1f);  // the next video loads
  }
}

TEST_F(ServicesAds, AdvertsStartAndLoadWhileTheGameHoldsItsTimeStill) {
  // A shop open over a mini-game from the first frame: scaled time stands still.
  Time::timeScale = 0.0f;
  Create();
  RunUntilAllLoaded();
  Time::timeScale = 1.0f;
  AdsManager::ShowRewarded();
  Step();
  AdNetwork::ScriptWatch();
  StepSeconds(3.0f);
  Step();
  ASSERT_FALSE(AdNetwork::IsFullscreenAdShowing());
  // And the next video comes too.
  Time::timeScale = 0.0f;
  StepSeconds(2.1f);
  EXPECT_TRUE(AdsManager::IsRewardedAvailable());
  Time::timeScale = 1.0f;
}

TEST_F(ServicesAds, RemovedAdsSuppressBannerAndInterstitialsButNotRewardedVideos) {
  struct Case {
    const char* name;
    bool keyAtStart;
    bool disableBeforeInit;
    bool disableWhileShown;
  };
  const Case cases[] = {
      {"the key from an earlier run", true, false, false},
      {"DisableAds before the back end registers", false, true, false},
      {"DisableAds while the banner shows", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    platform::Prefs::DeleteAll();
    if (c.keyAtStart) platform::Prefs::SetInt("AdnetNoAds", 1);
    platform::LogCapture log;
    NetworkWatch watch;
    Create();
    if (c.disableBeforeInit) {
      AdsManager::DisableAds();
      Step();
      EXPECT_FALSE(platform::Prefs::HasKey("AdnetNoAds"));  // it waits for the registration
      EXPECT_EQ(AdsManager::OnAdsInitEvent.Count(), 2u);
    }
    RunUntilAllLoaded();
    if (c.disableWhileShown) {
      EXPECT_TRUE(AdNetwork::IsBannerVisible());
      AdsManager::DisableAds();
      EXPECT_TRUE(backEnd->isBannerShowing);  // hidden at the end of the frame
      Step();
      Step();
    }
    EXPECT_TRUE(backEnd->IsAdsDisabled());
    EXPECT_EQ(platform::Prefs::GetInt("AdnetNoAds"), 1);
    EXPECT_FALSE(backEnd->isBannerShowing);
    EXPECT_FALSE(AdNetwork::IsBannerVisible());
    EXPECT_EQ(log.Count("Banner ad loaded! 0000000000000003"), 1);

    AdsManager::ShowInterstitial(false);
    AdsManager::ShowInterstitial(true);
    Step();
    EXPECT_TRUE(watch.shown[AdFormat::Interstitial].empty());
    AdsManager::ShowRewarded();
    Step();
    EXPECT_EQ(watch.shown[AdFormat::Rewarded].size(), 1u);
    AdNetwork::ScriptClose();
    Step();

    const bool disabledNow = c.disableBeforeInit || c.disableWhileShown;
    EXPECT_EQ(log.Count("Adnet RemoveAds!"), disabledNow ? 1 : 0);
    EXPECT_EQ(log.Count("AdsManager Delayed DisableAds!"), disabledNow ? 1 : 0);
    EXPECT_EQ(AdsManager::OnAdsInitEvent.Count(), 1u);  // only this test's recorder is left
  }
}

}  // namespace
}  // namespace services
