#pragma once
// The stand-in ad network: the operations and events of an ad-mediation SDK, answered by our
// own house adverts drawn by the engine over everything (see AdOverlay).
//
// Set the key, initialise (onInitialized follows after the init latency), then per format
// load, ask whether an advert is ready and show it; banners are created at a screen edge and
// shown or hidden. Every answer is an event, delivered on the main thread from a later frame
// (never inside the call that caused it). Loads are answered after the load latency, filled
// or not by the settings' fill rate; unfilled loads report one of the settings' failure codes.
//
// Timing follows the engine's unscaled frame time, so a paused game (time scale 0) still sees
// adverts load and play, and the stepped clock of headless runs makes every run alike. The
// random draws come from a generator of its own, seeded from the game's Random when the
// network initialises: the same --seed gives the same fills.
//
// While an advert shows, the game runs on: nothing here touches the time scale or the sound.
// Touches do not reach the game under a full-screen advert.
//
// The state lives on a hidden object ("AdNetwork") made on first use that survives scene
// loads; when the engine ends it, the network is back to its first state.
#include <string>
#include <string_view>

#include "platform/ads/ad_settings.h"
#include "platform/ads/ad_types.h"
#include "platform/core/event.h"
#include "platform/localization/system_language.h"
#include "platform/math/color.h"

namespace platform {

class AdOverlay;

// The events of one full-screen format. Each names the ad unit first.
struct FullscreenAdEvents {
  Event<const std::string&, const AdInfo&> onLoaded;
  Event<const std::string&, const AdError&> onLoadFailed;
  Event<const std::string&, const AdInfo&> onDisplayed;
  Event<const std::string&, const AdError&, const AdInfo&> onDisplayFailed;
  Event<const std::string&, const AdInfo&> onHidden;
  Event<const std::string&, const AdReward&, const AdInfo&> onRewardReceived;  // rewarded only
};

struct BannerAdEvents {
  Event<const std::string&, const AdInfo&> onLoaded;
  Event<const std::string&, const AdError&> onLoadFailed;
};

class AdNetwork {
 public:
  // ---- the SDK ----
  // A key that is not 86 letters, digits, '-' or '_' is refused (logged); the settings' key
  // stays in use.
  static void SetSdkKey(std::string_view key);
  // onInitialized follows after the init latency; asked again once done, it follows again.
  static void Initialize();
  static bool IsInitialized();
  static inline Event<> onInitialized;
  // Whether the player allows personalised adverts. The house adverts are never personalised;
  // the answer is recorded and written to the log, as a real network would pass it on.
  static void SetHasUserConsent(bool consent);
  static bool HasUserConsent();
  static bool HasUserConsentBeenSet();

  static void LoadInterstitial(const std::string& adUnitId);
  static bool IsInterstitialReady(const std::string& adUnitId);
  static void ShowInterstitial(const std::string& adUnitId);
  static inline FullscreenAdEvents interstitialEvents;

  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId);
  static inline FullscreenAdEvents rewardedEvents;

  // Creating a banner loads it (creating it again moves it and loads anew); it refreshes (or retries a failed load) every bannerRefresh
  // seconds. It is drawn while shown and loaded.
  static void CreateBanner(const std::string& adUnitId, BannerPosition position);
  static void SetBannerBackgroundColor(const std::string& adUnitId, Color color);
  static void ShowBanner(const std::string& adUnitId);
  static void HideBanner(const std::string& adUnitId);
  static inline BannerAdEvents bannerEvents;

  // Every load request as it is made (diagnostics: logs, tests, tools).
  static inline Event<AdFormat, const std::string&> onLoadRequested;

  // ---- settings ----
  // Loaded (AdSettings::Load) on first use.
  static const AdSettings& Settings();
  // Replaces the settings from now on (tests, tools); what is loading or showing goes on.
  static void UseSettings(AdSettings settings);

  // ---- the game's language ----
  // The language of the overlay's own texts (from the game's text table) and of the adverts'
  // taglines: the one the game hands over, the device's until it does.
  static void SetLanguage(SystemLanguage language);
  static SystemLanguage Language();

  // ---- what is on screen ----
  static bool IsFullscreenAdShowing();
  static AdFormat ShowingFormat();  // meaningful while a full-screen advert shows
  // Seconds the advert on screen has been showing (real time).
  static float ShowingSeconds();
  static bool RewardGranted();     // the rewarded advert on screen has paid
  static bool CanClose();          // its close button is offered
  static bool IsBannerVisible();   // a loaded banner is shown

  // ---- the player and the automation script ----
  // The close button: ends the full-screen advert (a rewarded one before its end pays nothing).
  static void Close();
  // Lets the advert on screen play to its end and closes it then. False with nothing on screen.
  static bool ScriptWatch();
  // Closes the advert on screen now. False with nothing on screen.
  static bool ScriptClose();
  // The next load to be answered is answered with no fill (counts up when called again).
  static void ScriptNoFill();

  // Per frame, from the overlay: answers due requests and runs the advert on screen.
  static void Tick();
  // Back to the first state (the overlay's object going away does this).
  static void Reset();
  // The hidden object that ticks and draws the network, made on first use; null (logged once)
  // without a running engine.
  static AdOverlay* Overlay();
};

}  // namespace platform
