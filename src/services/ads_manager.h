#pragma once
// The game's ad facade. Game code calls only this class: paced interstitials, rewarded videos,
// the banner, and removing ads. It owns the two reward notifications: OnRewardedVideoShown
// (gameplay reward handlers, single-use: emptied at every completion report of the back end)
// and OnRewardedVideoShown_Lock (lock items and dialog closers, run at every completion report,
// which is twice for a video watched to the end: at the reward and at the close).
//
// Requests made before a back end is registered are ignored; DisableAds waits for the
// registration. The static state is back to its first values when the engine ends.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "services/i_ads.h"

namespace services {

class AdsManager : public platform::Component {
 public:
  static inline platform::Ref<AdsManager> Instance;
  static inline platform::Ref<IAds> adsScript;
  static inline platform::Event<> OnRewardedVideoShown;
  static inline platform::Event<> OnRewardedVideoShown_Lock;
  static inline platform::Event<> OnAdsInitEvent;
  static inline platform::Event<> OnAdsNotInitEvent;  // nothing raises it
  static inline bool isInit = false;
  static inline bool canShowInterstitial = true;

  bool useLogging = false;
  bool dntDestroyOnLoad = false;
  bool isTesting = false;  // no behaviour attached
  bool autoUseRewardEvents = false;
  bool useNormalBanner = true;
  bool useInterstitialBanner = true;
  bool useRewardBasedVideo = false;
  float timeBetweenIntBanner = 60.0f;
  std::string bannerID;
  std::string interstitialID;
  std::string rewardedID;
  std::string sdkKey;
  std::vector<AdCallback> _interstitialShownCallbacks;

  // Registers the back end (replacing an earlier one) and raises OnAdsInitEvent.
  static void InitAds(IAds* newAdsScript);
  // At most one paced request per timeBetweenIntBanner seconds, counted from each request (also
  // one the back end had no advert for); instant requests skip the pacing and leave its timer.
  // callback runs after the next interstitial is displayed.
  static void ShowInterstitial(bool instantShow, AdCallback callback = {});
  // A rewarded video whose reward runs the handlers now in OnRewardedVideoShown.
  static void ShowRewarded();
  static void ShowRewarded(AdCallback callback);
  static void ShowBanner();
  static void HideBanner();
  // A loaded banner is on screen. The stand-in network draws it with the frame, so a read-back
  // of the screen (a photo, a saved picture) hides it for that frame.
  static bool IsBannerShowing();
  static void DisableAds();
  static bool IsRewardedAvailable();
  // A full-screen advert is on screen (it takes every touch).
  static bool IsFullscreenAdShowing();
  // The back key while an advert is on screen belongs to the advert: it closes what the
  // advert's own close button would close (nothing before that button is offered). True when
  // the key was taken, so the game behind leaves it alone.
  static bool HandleBackKey();
  static void RestartInterstitialTimer();
  static bool CanShowInterstitial() { return canShowInterstitial; }
  void SetKeys(std::string bannerId, std::string interstitialId, std::string rewardedId, std::string key);

  void UpdateInterstitialAvailable();
  void InvokeCallbacks();
  static void DelayedDisableAds();

  // Back to the first state; runs by itself when the engine's world ends.
  static void ResetStatics();

  static constexpr const char* kUpdateInterstitialAvailable = "UpdateInterstitialAvailable";

 protected:
  void Awake() override { InitAwake(); }
  void OnDestroy() override;

 private:
  void InitAwake();
  static bool Registered() { return isInit && adsScript; }

  bool duplicate = false;
  // InvokeCallbacks waits on this back end's OnInterstitialPlayed.
  platform::Ref<IAds> callbacksSubscribedTo;
};

// For scene builders: one object "AdsManager" with the facade and its back end
// (AdnetMediationManager), its ad unit identifiers and SDK key taken from the ad network's
// settings, logging on, rewarded videos on. By default it survives scene loads and a copy made
// by a later scene removes itself. Returns the facade.
AdsManager* CreateAdsObjects(bool dontDestroyOnLoad = true);

}  // namespace services
