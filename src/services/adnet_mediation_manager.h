#pragma once
// The advert back end on the ad network (platform::AdNetwork). On its first frame it waits 2 s
// and initialises the network; once that is done it registers with the facade and starts the
// formats the facade enables one second apart (banner, interstitial, rewarded). Every load
// waits adsDelayBeforeLoad first; failed full-screen loads are tried again after 2, 4, 8 ... 64
// seconds (then every 64 s), and a success resets the count. A closed advert loads the next
// one. The no-ads purchase is kept under the preference "AdnetNoAds": it suppresses the banner
// and interstitials, never rewarded videos.
// One class on purpose: the three formats share the start-up, the retry schedule and the
// network's callbacks, and each format's part is short; splitting them would scatter one
// sequence of events over several files.
#include <cstdint>
#include <string>

#include "platform/ads/ad_settings.h"
#include "platform/ads/ad_types.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "services/i_ads.h"

namespace services {

class AdsManager;

class AdnetMediationManager : public IAds {
 public:
  static inline platform::Ref<AdnetMediationManager> Instance;
  // Whether all three formats finished their first load attempt, after each attempt.
  static inline platform::Event<bool> OnAllAdsInit;

  // The SDK key; empty takes the ad network settings' key.
  std::string sdkKey;
  std::string InterstitialAdUnitId{platform::AdSettings::kPlaceholderInterstitialUnitId};
  std::string RewardedAdUnitId{platform::AdSettings::kPlaceholderRewardedUnitId};
  std::string BannerAdUnitId{platform::AdSettings::kPlaceholderBannerUnitId};
  std::string noAdsPrefKey = "AdnetNoAds";
  platform::Ref<AdsManager> adsManager;  // the facade; AdsManager::Instance when not set
  bool adsDisabled = false;
  bool useLogging = false;
  bool isBannerShowing = false;
  float adsInitDelay = 0.0f;
  float adsInitDelayStep = 1.0f;
  float adsDelayBeforeLoad = 1.5f;
  std::int32_t interstitialRetryAttempt = 0;
  std::int32_t rewardedRetryAttempt = 0;
  bool bannerInitialized = false;
  bool intInitialized = false;
  bool rewardInitialized = false;
  AdCallback currentRewardCallback;
  bool alwaysShowBannerOnIOS = true;  // no behaviour on this platform
  float tmpTimeScale = 1.0f;          // no behaviour on this platform

  void InitAds() override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitial() override;
  void ShowRewarded(AdCallback rewardCallback) override;
  void DisableAds() override;
  bool IsRewardedAvailable() override;
  bool IsAdsDisabled() const { return adsDisabled; }

  using Initializer = void (AdnetMediationManager::*)();
  // Starts one format after the running start delay (which grows by adsInitDelayStep).
  void RunAdsInit(Initializer callback, const char* name);
  void InitializeBannerAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  // A delayed load of that format (the retries call these).
  void LoadInterstitial();
  void LoadRewardedAd();
  void CheckAllAddsInit();

  static void ResetStatics();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  AdsManager* Facade() const;
  void LogLine(const std::string& text) const;
  platform::Routine StartUp();
  platform::Routine AdInitCoroutine(Initializer callback, std::string name);
  platform::Routine DelayedLoad(platform::AdFormat format);
  platform::Routine RemoveAds();
  void Unsubscribe();
  static float RetryDelay(std::int32_t attempt);

  void OnSdkInitialized();
  void OnInterstitialLoaded(const std::string& adUnitId, const platform::AdInfo& info);
  void OnInterstitialLoadFailed(const std::string& adUnitId, const platform::AdError& error);
  void OnInterstitialDisplayFailed(const std::string& adUnitId, const platform::AdError& error,
                                   const platform::AdInfo& info);
  void OnInterstitialHidden(const std::string& adUnitId, const platform::AdInfo& info);
  void OnInterstitialDisplayed(const std::string& adUnitId, const platform::AdInfo& info);
  void OnRewardedLoaded(const std::string& adUnitId, const platform::AdInfo& info);
  void OnRewardedLoadFailed(const std::string& adUnitId, const platform::AdError& error);
  void OnRewardedDisplayFailed(const std::string& adUnitId, const platform::AdError& error,
                               const platform::AdInfo& info);
  void OnRewardedReceivedReward(const std::string& adUnitId, const platform::AdReward& reward,
                                const platform::AdInfo& info);
  void OnRewardedHidden(const std::string& adUnitId, const platform::AdInfo& info);
  void OnBannerLoaded(const std::string& adUnitId, const platform::AdInfo& info);
  void OnBannerLoadFailed(const std::string& adUnitId, const platform::AdError& error);

  bool duplicate = false;
};

}  // namespace services
