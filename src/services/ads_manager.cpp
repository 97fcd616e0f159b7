#include "services/ads_manager.h"

#include <algorithm>

#include "platform/ads/ad_network.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "services/adnet_mediation_manager.h"
#include "services/game_settings.h"

namespace services {
namespace {

// When the pacing gate opens again (scaled time), so a manager made in a later scene can take
// over the timer of one that went with its scene; < 0: no timer.
double pacingReopensAt = -1.0;
platform::EventHandle completeHandle;
platform::EventHandle delayedDisableHandle;

// Lives on a hidden object that survives scene loads, so it goes only when the engine's world
// ends: then the static state of the ads classes starts afresh for the next engine.
class AdsStaticsGuard : public platform::Component {
 protected:
  void OnDestroy() override { AdsManager::ResetStatics(); }
};
platform::Ref<AdsStaticsGuard> guard;

void EnsureGuard() {
  if (guard || !platform::World::Current()) return;
  platform::GameObject* go = platform::GameObject::Create("AdsStatics");
  platform::DontDestroyOnLoad(go);
  guard = go->AddComponent<AdsStaticsGuard>();
}

void LogLine(const std::string& text) {
  if (AdsManager::Instance && AdsManager::Instance->useLogging) platform::Log::Info(text);
}

// The reward callback for the handlers waiting now; later additions are not part of it.
AdCallback SnapshotOfRewardHandlers() {
  if (AdsManager::OnRewardedVideoShown.Empty()) return {};
  return [snapshot = AdsManager::OnRewardedVideoShown] { snapshot.Invoke(); };
}

}  // namespace

bool AdsManager::IsFullscreenAdShowing() { return platform::AdNetwork::IsFullscreenAdShowing(); }

bool AdsManager::HandleBackKey() {
  if (!platform::AdNetwork::IsFullscreenAdShowing()) return false;
  if (platform::AdNetwork::CanClose()) platform::AdNetwork::Close();
  return true;
}

void AdsManager::InitAwake() {
  EnsureGuard();
  DefineMethod(kUpdateInterstitialAvailable, [this] { UpdateInterstitialAvailable(); });
  if (!platform::ClaimKeptInstance(Instance, this, dntDestroyOnLoad)) {
    duplicate = true;
    return;
  }
  isInit = false;
  // The manager that scheduled the pacing timer may have gone with its scene: keep the gate
  // from staying shut for good.
  if (!canShowInterstitial && pacingReopensAt >= 0.0)
    Invoke(kUpdateInterstitialAvailable,
           static_cast<float>(std::max(0.0, pacingReopensAt - platform::Time::timeExact)));
}

void AdsManager::OnDestroy() {
  if (duplicate) return;
  if (IAds* backEnd = callbacksSubscribedTo.Get())
    backEnd->OnInterstitialPlayed.Remove(this, &AdsManager::InvokeCallbacks);
  callbacksSubscribedTo = nullptr;
}

void AdsManager::InitAds(IAds* newAdsScript) {
  if (!newAdsScript) {
    platform::Log::Warning("AdsManager: InitAds without a back end; ignored");
    return;
  }
  // A replaced back end no longer reports to the facade.
  if (IAds* old = adsScript.Get(); old && completeHandle) old->OnRewardedAdComplete.Remove(completeHandle);
  adsScript = newAdsScript;
  completeHandle = newAdsScript->OnRewardedAdComplete.Add([] {
    if (!OnRewardedVideoShown_Lock.Empty()) OnRewardedVideoShown_Lock.Invoke();
    OnRewardedVideoShown.Clear();
  });
  isInit = true;
  if (!OnAdsInitEvent.Empty()) OnAdsInitEvent.Invoke();
  LogLine("AdsManager initialized!");
}

void AdsManager::ShowInterstitial(bool instantShow, AdCallback callback) {
  if (!Registered() || !(canShowInterstitial || instantShow)) return;
  // Calm mode: no adverts between screens; rewarded videos, which the player asks for, stay.
  if (GameSettings::CalmMode()) {
    LogLine("AdsManager ShowInterstitial skipped: calm mode");
    return;
  }
  LogLine(std::string("AdsManager ShowInterstitial!") + (instantShow ? " Instant!" : ""));
  AdsManager* self = Instance.Get();
  if (callback && self) {
    self->_interstitialShownCallbacks.push_back(std::move(callback));
    // Once is enough: the first run takes every stored callback.
    if (self->callbacksSubscribedTo.Get() != adsScript.Get()) {
      adsScript->OnInterstitialPlayed.Add(self, &AdsManager::InvokeCallbacks);
      self->callbacksSubscribedTo = adsScript.Get();
    }
  }
  adsScript->ShowInterstitial();
  if (!instantShow && self) {
    canShowInterstitial = false;
    self->CancelInvoke(kUpdateInterstitialAvailable);
    self->Invoke(kUpdateInterstitialAvailable, self->timeBetweenIntBanner);
    pacingReopensAt = platform::Time::timeExact + self->timeBetweenIntBanner;
  }
}

void AdsManager::UpdateInterstitialAvailable() {
  canShowInterstitial = true;
  pacingReopensAt = -1.0;
  LogLine("AdsManager Can Show Interstitial!");
}

void AdsManager::InvokeCallbacks() {
  if (IAds* backEnd = callbacksSubscribedTo.Get())
    backEnd->OnInterstitialPlayed.Remove(this, &AdsManager::InvokeCallbacks);
  callbacksSubscribedTo = nullptr;
  // Taken out first: a callback that asks for another interstitial keeps its own for later.
  std::vector<AdCallback> run;
  run.swap(_interstitialShownCallbacks);
  for (AdCallback& callback : run)
    if (callback) callback();
}

void AdsManager::ShowRewarded() {
  if (!Registered()) return;
  LogLine("AdsManager ShowRewarded!");
  adsScript->ShowRewarded(SnapshotOfRewardHandlers());
}

void AdsManager::ShowRewarded(AdCallback callback) {
  if (Instance && Instance->autoUseRewardEvents && callback) callback();
  if (!Registered()) return;
  LogLine("AdsManager ShowRewarded!");
  adsScript->ShowRewarded(std::move(callback));
}

void AdsManager::ShowBanner() {
  if (!Registered()) return;
  LogLine("AdsManager ShowBanner!");
  adsScript->ShowBanner();
}

void AdsManager::HideBanner() {
  if (!Registered()) return;
  LogLine("AdsManager HideBanner!");
  adsScript->HideBanner();
}

bool AdsManager::IsBannerShowing() { return Registered() && platform::AdNetwork::IsBannerVisible(); }

void AdsManager::DisableAds() {
  LogLine("AdsManager DisableAds!");
  if (Registered()) {
    DelayedDisableAds();
  } else if (!delayedDisableHandle) {
    delayedDisableHandle = OnAdsInitEvent.Add([] { DelayedDisableAds(); });
  }
}

void AdsManager::DelayedDisableAds() {
  LogLine("AdsManager Delayed DisableAds!");
  if (delayedDisableHandle) OnAdsInitEvent.Remove(delayedDisableHandle);
  delayedDisableHandle = {};
  if (IAds* backEnd = adsScript.Get()) backEnd->DisableAds();
}

bool AdsManager::IsRewardedAvailable() {
  if (!Registered()) return false;
  bool available = adsScript->IsRewardedAvailable();
  LogLine(std::string("AdsManager IsRewardedAvailable: ") + (available ? "True" : "False"));
  return available;
}

void AdsManager::RestartInterstitialTimer() {
  AdsManager* self = Instance.Get();
  // Without a manager nothing could open the gate again, so it is left as it is.
  if (!self) return;
  self->CancelInvoke(kUpdateInterstitialAvailable);
  canShowInterstitial = false;
  self->Invoke(kUpdateInterstitialAvailable, self->timeBetweenIntBanner);
  pacingReopensAt = platform::Time::timeExact + self->timeBetweenIntBanner;
  LogLine("AdsManager Restart Interstitial Timer!");
}

void AdsManager::SetKeys(std::string bannerId, std::string interstitialId, std::string rewardedId,
                         std::string key) {
  bannerID = std::move(bannerId);
  interstitialID = std::move(interstitialId);
  rewardedID = std::move(rewardedId);
  sdkKey = std::move(key);
}

void AdsManager::ResetStatics() {
  Instance = nullptr;
  adsScript = nullptr;
  OnRewardedVideoShown.Clear();
  OnRewardedVideoShown_Lock.Clear();
  OnAdsInitEvent.Clear();
  OnAdsNotInitEvent.Clear();
  isInit = false;
  canShowInterstitial = true;
  pacingReopensAt = -1.0;
  completeHandle = {};
  delayedDisableHandle = {};
  guard = nullptr;
  AdnetMediationManager::ResetStatics();
}

AdsManager* CreateAdsObjects(bool dontDestroyOnLoad) {
  const platform::AdSettings& settings = platform::AdNetwork::Settings();
  platform::GameObject* go = platform::GameObject::Create("AdsManager");
  go->SetActive(false);  // the configured values must be in place before Awake
  auto* manager = go->AddComponent<AdsManager>();
  manager->dntDestroyOnLoad = dontDestroyOnLoad;
  manager->useLogging = true;
  manager->useRewardBasedVideo = true;  // the currency store offers videos
  manager->SetKeys(settings.bannerAdUnitId, settings.interstitialAdUnitId, settings.rewardedAdUnitId,
                   settings.sdkKey);
  auto* backEnd = go->AddComponent<AdnetMediationManager>();
  backEnd->adsManager = manager;
  backEnd->useLogging = manager->useLogging;  // its start-up lines come before it copies the facade's
  go->SetActive(true);
  return manager;
}

}  // namespace services
