#include "scenes/scene_ads.h"

#include <functional>
#include <utility>

#include "services/ads_manager.h"
#include "shell/interstitial_ads.h"

namespace scenes {
namespace {

// The shell asks through its own interface; the facade is static, so one adapter serves every
// scene. Its registration is bounded by the live facade's life.
class ShellInterstitials final : public shell::IInterstitialAds {
 public:
  void ShowInterstitial(bool instantShow, std::function<void()> callback) override {
    services::AdsManager::ShowInterstitial(instantShow, std::move(callback));
  }
  bool AdvertShowing() const override { return services::AdsManager::IsFullscreenAdShowing(); }
  bool TakeBackKey() override { return services::AdsManager::HandleBackKey(); }
};

ShellInterstitials shellInterstitials;

}  // namespace

void AddAds() {
  services::CreateAdsObjects(true);
  // The copy made by a later scene removes itself; the first facade stays the live one.
  if (services::AdsManager* live = services::AdsManager::Instance.Get())
    shell::IInterstitialAds::current.Set(&shellInterstitials, live);
}

}  // namespace scenes
