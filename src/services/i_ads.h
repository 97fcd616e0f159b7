#pragma once
// The advert back end the ad facade (AdsManager) talks to: the seven operations every back end
// offers and the two events the facade listens to.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace services {

// A callback the back end runs once (a reward, a shown interstitial); empty = none.
using AdCallback = std::function<void()>;

class IAds : public platform::Component {
 public:
  // Starts with one empty handler, so raising it always has someone to call.
  IAds();

  // Raised when an interstitial has been displayed.
  platform::Event<> OnInterstitialPlayed;
  // Raised at every completion report of a rewarded video: at the reward and again at the close.
  platform::Event<> OnRewardedAdComplete;

  virtual void InitAds() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewarded(AdCallback rewardCallback) = 0;
  virtual void DisableAds() = 0;
  virtual bool IsRewardedAvailable() = 0;

  void OnInterstitialPlayedInvoke() { OnInterstitialPlayed.Invoke(); }
  bool OnRewardedAdCompleteIsNull() const { return OnRewardedAdComplete.Empty(); }
  void RewardedAdCompleteEvent() {
    if (!OnRewardedAdComplete.Empty()) OnRewardedAdComplete.Invoke();
  }
};

}  // namespace services
