/*
 * Forwards the economy's advert calls to the ad manager, so its callers need not include that
 * manager. It holds no state of its own.
 */
#include "economy/ad_link.h"

#include "services/ads_manager.h"

namespace economy::adlink {

platform::Event<>& RewardedVideoShown() { return services::AdsManager::OnRewardedVideoShown; }

platform::Event<>& RewardedVideoShownLock() { return services::AdsManager::OnRewardedVideoShown_Lock; }

void ShowRewarded() { services::AdsManager::ShowRewarded(); }

bool AdvertShowing() { return services::AdsManager::IsFullscreenAdShowing(); }

bool VideoReady() {
  services::IAds* backEnd = services::AdsManager::adsScript.Get();
  // The back end is asked last, after initialisation and the pointer have been checked.
  return services::AdsManager::isInit && backEnd && backEnd->IsRewardedAvailable();
}

bool RewardedVideosOff() {
  services::AdsManager* ads = services::AdsManager::Instance.Get();
  // Without a manager this is false, which does not mean that videos are available.
  return ads && !ads->useRewardBasedVideo;
}

}  // namespace economy::adlink
