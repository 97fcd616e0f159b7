/*
 * Runs the game's banner, interstitial and rewarded adverts on top of AdNetwork. Start waits,
 * passes the key and consent on and starts the network; its initialised event leads to InitAds,
 * which registers with the AdsManager facade and starts the formats the facade switches on, one
 * after another. Each format then lives by its network events: a load result updates its state,
 * and for interstitials and rewarded videos a failure, a failed display or a dismissal leads to
 * the next load. The adsDisabled flag, kept between runs in Prefs, holds back banners and
 * interstitials but not rewarded videos.
 */
#include "services/adnet_mediation_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/ads/ad_network.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/store/prefs.h"
#include "services/ads_manager.h"
#include "services/game_settings.h"

namespace services {

using platform::AdError;
using platform::AdErrorCodeName;
using platform::AdFormat;
using platform::AdInfo;
using platform::AdNetwork;

namespace {

// The shortest text that reads back as the same float ("0", "1", "1.5").
std::string NumberText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the string is built from the range up to result.ptr.
  // The shortest form of a float fits easily in 32 characters.
  return std::string(buffer, result.ptr);
}

std::string CodeName(const AdError& error) { return std::string(AdErrorCodeName(error.code)); }

}  // namespace

void AdnetMediationManager::Awake() {
  // A second back end (its facade is a duplicate that removes the object) leaves the live one be.
  if (!platform::ClaimInstance(Instance, this, false)) {
    // Start and OnDestroy check this flag, so a duplicate never starts the network and never
    // touches its events.
    duplicate = true;
    return;
  }
  // The load-failed handlers schedule their retries through Invoke by these names, so the text
  // here and there must match exactly.
  DefineMethod("LoadInterstitial", [this] { LoadInterstitial(); });
  DefineMethod("LoadRewardedAd", [this] { LoadRewardedAd(); });
}

void AdnetMediationManager::Start() {
  if (duplicate) return;
  StartRoutine(StartUp());
}

void AdnetMediationManager::OnDestroy() {
  if (duplicate) return;
  // The network's events are static and outlive this component; a handler left on them would be
  // called on a destroyed object.
  Unsubscribe();
}

AdsManager* AdnetMediationManager::Facade() const {
  // The facade assigned to this component wins over the shared instance. The result can be null
  // when neither exists, so callers test it before use.
  return adsManager ? adsManager.Get() : AdsManager::Instance.Get();
}

void AdnetMediationManager::LogLine(const std::string& text) const {
  if (useLogging) platform::Log::Info(text);
}

platform::Routine AdnetMediationManager::StartUp() {
  LogLine("Kivo EditorDelayInit!");
  // The advert service keeps its own time: a game that holds its time still (a shop open over
  // it) does not hold the adverts back.
  co_await platform::WaitForSecondsRealtime(2.0f);
  // Removing first keeps a single subscription even if the start-up routine runs again.
  AdNetwork::onInitialized.Remove(this, &AdnetMediationManager::OnSdkInitialized);
  AdNetwork::onInitialized.Add(this, &AdnetMediationManager::OnSdkInitialized);
  // The component's own key comes first; the network's settings supply one only when it is empty.
  AdNetwork::SetSdkKey(sdkKey.empty() ? AdNetwork::Settings().sdkKey : sdkKey);
  // The player's answer about personalised adverts goes to the network before it starts.
  if (GameSettings::AdsConsentAsked()) AdNetwork::SetHasUserConsent(GameSettings::AdsPersonalised());
  // Comes last: the handler is already listening and the key and consent are already set when the
  // network starts.
  AdNetwork::Initialize();
}

void AdnetMediationManager::OnSdkInitialized() {
  // Once per start-up, even if the network reports again.
  AdNetwork::onInitialized.Remove(this, &AdnetMediationManager::OnSdkInitialized);
  if (AdsManager* facade = Facade()) sdkKey = facade->sdkKey;
  InitAds();
}

void AdnetMediationManager::InitAds() {
  AdsManager* facade = Facade();
  if (!facade) {
    platform::Log::Warning("AdnetMediationManager: no AdsManager to register with; ads stay off");
    return;
  }
  // The key's presence alone counts, whatever its value. This is read before a format starts
  // because a loaded banner shows itself at once, and ShowBanner relies on this flag.
  adsDisabled = platform::Prefs::HasKey(noAdsPrefKey);
  // Log lines written before this point follow the component's own setting, later ones the
  // facade's.
  useLogging = facade->useLogging;
  AdsManager::InitAds(this);
  // The order of these calls sets the order of the staggered starts: banner, interstitial,
  // rewarded. A format that is switched off takes no step of the delay.
  if (facade->useNormalBanner) RunAdsInit(&AdnetMediationManager::InitializeBannerAds, "InitializeBannerAds");
  if (facade->useInterstitialBanner)
    RunAdsInit(&AdnetMediationManager::InitializeInterstitialAds, "InitializeInterstitialAds");
  if (facade->useRewardBasedVideo) RunAdsInit(&AdnetMediationManager::InitializeRewardedAds, "InitializeRewardedAds");
  LogLine("Kivo SDK Initialized");
}

void AdnetMediationManager::RunAdsInit(Initializer callback, const char* name) {
  StartRoutine(AdInitCoroutine(callback, name));
}

// The name is taken by value so that the routine owns its copy while it is suspended.
platform::Routine AdnetMediationManager::AdInitCoroutine(Initializer callback, std::string name) {
  LogLine("Start AdInitCoroutine: " + name + " | AdsInitDelay: " + NumberText(adsInitDelay));
  // The delay is a shared field that grows before each wait, so every format waits one step longer
  // than the one before. Starting from 0 with a step of 1, three formats would wait 1, 2 and 3
  // seconds. The line logged above shows the value before the step is added.
  adsInitDelay += adsInitDelayStep;
  co_await platform::WaitForSecondsRealtime(adsInitDelay);
  (this->*callback)();
}

// Every format other than Interstitial ends in a rewarded load, so banners must not be sent
// through here. The unit id is read after the wait, not when the load was asked for.
platform::Routine AdnetMediationManager::DelayedLoad(AdFormat format) {
  co_await platform::WaitForSecondsRealtime(adsDelayBeforeLoad);
  if (format == AdFormat::Interstitial)
    AdNetwork::LoadInterstitial(InterstitialAdUnitId);
  else
    AdNetwork::LoadRewardedAd(RewardedAdUnitId);
}

float AdnetMediationManager::RetryDelay(std::int32_t attempt) {
  // The wait doubles with each failure in a row and stops growing at the sixth: attempt 1 gives 2
  // seconds, attempt 3 gives 8, attempt 6 and later 64.
  return std::pow(2.0f, static_cast<float>(std::min<std::int32_t>(6, attempt)));
}

void AdnetMediationManager::CheckAllAddsInit() {
  // Raised after each load result, not once, so listeners can hear false several times. It turns
  // true only when all three formats have had a result.
  if (!OnAllAdsInit.Empty()) OnAllAdsInit.Invoke(bannerInitialized && intInitialized && rewardInitialized);
}

// Mirrors the subscriptions made in StartUp and the three Initialize methods; a handler added
// there needs its removal here too.
void AdnetMediationManager::Unsubscribe() {
  AdNetwork::onInitialized.Remove(this, &AdnetMediationManager::OnSdkInitialized);
  auto& i = AdNetwork::interstitialEvents;
  i.onLoaded.Remove(this, &AdnetMediationManager::OnInterstitialLoaded);
  i.onLoadFailed.Remove(this, &AdnetMediationManager::OnInterstitialLoadFailed);
  i.onDisplayFailed.Remove(this, &AdnetMediationManager::OnInterstitialDisplayFailed);
  i.onHidden.Remove(this, &AdnetMediationManager::OnInterstitialHidden);
  i.onDisplayed.Remove(this, &AdnetMediationManager::OnInterstitialDisplayed);
  auto& r = AdNetwork::rewardedEvents;
  r.onLoaded.Remove(this, &AdnetMediationManager::OnRewardedLoaded);
  r.onLoadFailed.Remove(this, &AdnetMediationManager::OnRewardedLoadFailed);
  r.onDisplayFailed.Remove(this, &AdnetMediationManager::OnRewardedDisplayFailed);
  r.onRewardReceived.Remove(this, &AdnetMediationManager::OnRewardedReceivedReward);
  r.onHidden.Remove(this, &AdnetMediationManager::OnRewardedHidden);
  AdNetwork::bannerEvents.onLoaded.Remove(this, &AdnetMediationManager::OnBannerLoaded);
  AdNetwork::bannerEvents.onLoadFailed.Remove(this, &AdnetMediationManager::OnBannerLoadFailed);
}

// ---- interstitial ----

void AdnetMediationManager::InitializeInterstitialAds() {
  // An empty id in the facade keeps the component's own. The id is settled before the first load
  // because the handlers ignore events for other units.
  if (AdsManager* facade = Facade(); facade && !facade->interstitialID.empty())
    InterstitialAdUnitId = facade->interstitialID;
  auto& e = AdNetwork::interstitialEvents;
  // Removed first so that starting a format twice never doubles its handlers.
  e.onLoaded.Remove(this, &AdnetMediationManager::OnInterstitialLoaded);
  e.onLoadFailed.Remove(this, &AdnetMediationManager::OnInterstitialLoadFailed);
  e.onDisplayFailed.Remove(this, &AdnetMediationManager::OnInterstitialDisplayFailed);
  e.onHidden.Remove(this, &AdnetMediationManager::OnInterstitialHidden);
  e.onDisplayed.Remove(this, &AdnetMediationManager::OnInterstitialDisplayed);
  e.onLoaded.Add(this, &AdnetMediationManager::OnInterstitialLoaded);
  e.onLoadFailed.Add(this, &AdnetMediationManager::OnInterstitialLoadFailed);
  e.onDisplayFailed.Add(this, &AdnetMediationManager::OnInterstitialDisplayFailed);
  e.onHidden.Add(this, &AdnetMediationManager::OnInterstitialHidden);
  e.onDisplayed.Add(this, &AdnetMediationManager::OnInterstitialDisplayed);
  // Asked for only after the handlers are in place, so the result of this first load reaches them.
  LoadInterstitial();
}

void AdnetMediationManager::LoadInterstitial() { StartRoutine(DelayedLoad(AdFormat::Interstitial)); }

void AdnetMediationManager::OnInterstitialLoaded(const std::string& adUnitId, const AdInfo&) {
  if (adUnitId != InterstitialAdUnitId) return;
  LogLine("Interstitial loaded! " + adUnitId);
  // A success ends the run of failures, so the next failure waits 2 seconds again.
  interstitialRetryAttempt = 0;
  intInitialized = true;
  CheckAllAddsInit();
}

void AdnetMediationManager::OnInterstitialLoadFailed(const std::string& adUnitId, const AdError& error) {
  if (adUnitId != InterstitialAdUnitId) return;
  ++interstitialRetryAttempt;
  float delay = RetryDelay(interstitialRetryAttempt);
  LogLine("Interstitial failed to load with error code: " + CodeName(error));
  // Set on failure as well: the flag means that the first load has had its answer, not that an
  // advert is ready.
  intInitialized = true;
  CheckAllAddsInit();
  // LoadInterstitial adds its own wait, so a third failure in a row means 8 seconds plus
  // adsDelayBeforeLoad before the network is asked again.
  Invoke("LoadInterstitial", delay);
}

void AdnetMediationManager::OnInterstitialDisplayFailed(const std::string& adUnitId, const AdError& error,
                                                        const AdInfo&) {
  if (adUnitId != InterstitialAdUnitId) return;
  LogLine("Interstitial failed to display with error code: " + CodeName(error));
  // A failed display leaves the retry count alone and asks for a new advert without the growing
  // delay.
  LoadInterstitial();
}

void AdnetMediationManager::OnInterstitialHidden(const std::string& adUnitId, const AdInfo&) {
  if (adUnitId != InterstitialAdUnitId) return;
  LogLine("Interstitial dismissed");
  LoadInterstitial();
}

void AdnetMediationManager::OnInterstitialDisplayed(const std::string& adUnitId, const AdInfo&) {
  if (adUnitId != InterstitialAdUnitId) return;
  OnInterstitialPlayedInvoke();
}

void AdnetMediationManager::ShowInterstitial() {
  // Without a ready advert the call does nothing: it is neither queued nor reported to the caller.
  if (AdNetwork::IsInterstitialReady(InterstitialAdUnitId) && !adsDisabled)
    AdNetwork::ShowInterstitial(InterstitialAdUnitId);
}

// ---- rewarded ----

void AdnetMediationManager::InitializeRewardedAds() {
  if (AdsManager* facade = Facade(); facade && !facade->rewardedID.empty()) RewardedAdUnitId = facade->rewardedID;
  auto& e = AdNetwork::rewardedEvents;
  e.onLoaded.Remove(this, &AdnetMediationManager::OnRewardedLoaded);
  e.onLoadFailed.Remove(this, &AdnetMediationManager::OnRewardedLoadFailed);
  e.onDisplayFailed.Remove(this, &AdnetMediationManager::OnRewardedDisplayFailed);
  e.onRewardReceived.Remove(this, &AdnetMediationManager::OnRewardedReceivedReward);
  e.onHidden.Remove(this, &AdnetMediationManager::OnRewardedHidden);
  e.onLoaded.Add(this, &AdnetMediationManager::OnRewardedLoaded);
  e.onLoadFailed.Add(this, &AdnetMediationManager::OnRewardedLoadFailed);
  e.onDisplayFailed.Add(this, &AdnetMediationManager::OnRewardedDisplayFailed);
  e.onRewardReceived.Add(this, &AdnetMediationManager::OnRewardedReceivedReward);
  e.onHidden.Add(this, &AdnetMediationManager::OnRewardedHidden);
  LoadRewardedAd();
}

void AdnetMediationManager::LoadRewardedAd() { StartRoutine(DelayedLoad(AdFormat::Rewarded)); }

void AdnetMediationManager::OnRewardedLoaded(const std::string& adUnitId, const AdInfo&) {
  if (adUnitId != RewardedAdUnitId) return;
  LogLine("Rewarded ad loaded");
  rewardedRetryAttempt = 0;
  rewardInitialized = true;
  CheckAllAddsInit();
}

void AdnetMediationManager::OnRewardedLoadFailed(const std::string& adUnitId, const AdError& error) {
  if (adUnitId != RewardedAdUnitId) return;
  ++rewardedRetryAttempt;
  float delay = RetryDelay(rewardedRetryAttempt);
  LogLine("Rewarded ad failed to load with error code: " + CodeName(error));
  rewardInitialized = true;
  CheckAllAddsInit();
  Invoke("LoadRewardedAd", delay);
}

void AdnetMediationManager::OnRewardedDisplayFailed(const std::string& adUnitId, const AdError& error,
                                                    const AdInfo&) {
  if (adUnitId != RewardedAdUnitId) return;
  LogLine("Rewarded ad failed to display with error code: " + CodeName(error));
  LoadRewardedAd();
}

void AdnetMediationManager::OnRewardedReceivedReward(const std::string& adUnitId, const platform::AdReward&,
                                                     const AdInfo&) {
  if (adUnitId != RewardedAdUnitId) return;
  LogLine("Rewarded ad received reward");
  // Taken out before it runs: a handler that asks for the next video keeps that one's callback.
  AdCallback callback = std::move(currentRewardCallback);
  // Moving from a callback does not promise to leave it empty, so it is cleared explicitly, and
  // before the call below that may set a new one.
  currentRewardCallback = nullptr;
  if (callback) callback();
  RewardedAdCompleteEvent();
}

void AdnetMediationManager::OnRewardedHidden(const std::string& adUnitId, const AdInfo&) {
  if (adUnitId != RewardedAdUnitId) return;
  LogLine("Rewarded ad dismissed");
  LoadRewardedAd();
  // A video closed without its reward still has its callback here; dropping it means that it goes
  // unpaid.
  currentRewardCallback = nullptr;
  RewardedAdCompleteEvent();
}

void AdnetMediationManager::ShowRewarded(AdCallback rewardCallback) {
  // Removed ads do not remove rewarded videos: the player asks for those.
  if (!AdNetwork::IsRewardedAdReady(RewardedAdUnitId)) return;
  // Stored before the video is shown, so that the reward event finds it. When no video is ready,
  // the return above discards the callback without calling it.
  currentRewardCallback = std::move(rewardCallback);
  AdNetwork::ShowRewardedAd(RewardedAdUnitId);
}

bool AdnetMediationManager::IsRewardedAvailable() { return AdNetwork::IsRewardedAdReady(RewardedAdUnitId); }

// ---- banner ----

void AdnetMediationManager::InitializeBannerAds() {
  if (AdsManager* facade = Facade(); facade && !facade->bannerID.empty()) BannerAdUnitId = facade->bannerID;
  auto& e = AdNetwork::bannerEvents;
  e.onLoaded.Remove(this, &AdnetMediationManager::OnBannerLoaded);
  e.onLoadFailed.Remove(this, &AdnetMediationManager::OnBannerLoadFailed);
  e.onLoaded.Add(this, &AdnetMediationManager::OnBannerLoaded);
  e.onLoadFailed.Add(this, &AdnetMediationManager::OnBannerLoadFailed);
  AdNetwork::CreateBanner(BannerAdUnitId, platform::BannerPosition::BottomCenter);
  // Zero alpha makes the strip behind the banner fully transparent.
  AdNetwork::SetBannerBackgroundColor(BannerAdUnitId, platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

void AdnetMediationManager::OnBannerLoaded(const std::string& adUnitId, const AdInfo&) {
  if (adUnitId != BannerAdUnitId) return;
  LogLine("Banner ad loaded! " + adUnitId);
  bannerInitialized = true;
  CheckAllAddsInit();
  // May run for every loaded banner; ShowBanner ignores the call when one is already showing or
  // adverts are removed.
  ShowBanner();
}

void AdnetMediationManager::OnBannerLoadFailed(const std::string& adUnitId, const AdError& error) {
  if (adUnitId != BannerAdUnitId) return;
  LogLine("Banner ad failed to load! " + adUnitId + "|" + CodeName(error));
  bannerInitialized = true;
  // Counts as an answer for the start-up report, but unlike the other two formats no retry is
  // scheduled here.
  CheckAllAddsInit();
}

void AdnetMediationManager::ShowBanner() {
  if (isBannerShowing || adsDisabled) return;
  AdNetwork::ShowBanner(BannerAdUnitId);
  isBannerShowing = true;
}

void AdnetMediationManager::HideBanner() {
  // Tests only whether a banner is showing, not adsDisabled, so RemoveAds can still take the
  // banner down after setting that flag.
  if (!isBannerShowing) return;
  AdNetwork::HideBanner(BannerAdUnitId);
  isBannerShowing = false;
}

// ---- removing ads ----

void AdnetMediationManager::DisableAds() { StartRoutine(RemoveAds()); }

platform::Routine AdnetMediationManager::RemoveAds() {
  LogLine("Adnet RemoveAds!");
  // Set before the wait, so no banner or interstitial can be started during the rest of the frame.
  // The stored key makes InitAds set the same flag on the next run.
  adsDisabled = true;
  platform::Prefs::SetInt(noAdsPrefKey, 1);
  co_await platform::WaitForEndOfFrame();
  HideBanner();
}

void AdnetMediationManager::ResetStatics() {
  // Static members outlive the objects of a run; clearing them drops the old instance and its
  // listeners.
  Instance = nullptr;
  OnAllAdsInit.Clear();
}

}  // namespace services
