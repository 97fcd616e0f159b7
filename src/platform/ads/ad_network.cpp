/*
 * Simulates an ad network: requests change one shared state record, and a per-frame tick answers
 * them later through events. Tick works in a fixed order: it finishes the initialisation, answers
 * due loads, refreshes banners, advances the full-screen advert and last delivers the queued
 * events. A full-screen unit goes from loading to ready, and Show then moves its advert into the
 * single showing record, so one such advert at most is on screen. Loads and shows succeed only
 * after the initialisation has completed.
 */
#include "platform/ads/ad_network.h"

#include <algorithm>

#include "platform/ads/ad_network_state.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/store/random.h"

namespace platform {
namespace ads_detail {

// This is the usual PCG seeding order: step from a zero state, add the seed, step again, so the
// seed is mixed into the state before the first draw.
void AdRandom::Seed(std::uint64_t seed) {
  state = 0;
  Next();
  state += seed;
  Next();
}

// The result is made from the old state, whose top five bits choose how far the word is rotated,
// from 0 to 31.
std::uint32_t AdRandom::Next() {
  std::uint64_t old = state;
  state = old * 6364136223846793005ULL + increment;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask matters when rot is 0: a shift by 32 would be undefined for a 32-bit value, while 32
  // & 31 gives 0 and leaves the word unchanged.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Keeps the top 24 bits, which a float holds exactly. The largest result is 16777215 / 16777216,
// so rounding can never produce 1.
float AdRandom::Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

int AdRandom::Range(int count) {
  if (count <= 0) return 0;
  return static_cast<int>(Next() % static_cast<std::uint32_t>(count));
}

// Built on the first call, so it is ready even when another static initialiser asks for it.
AdNetworkState& State() {
  static AdNetworkState state;
  return state;
}

}  // namespace ads_detail

using ads_detail::AdUnit;
using ads_detail::State;

namespace {

double Now() { return Time::unscaledTimeExact; }

// Loads on the first request and again after a Reset, which clears settingsLoaded. The reference
// points into the shared state, so UseSettings changes what it shows.
const AdSettings& CurrentSettings() {
  auto& s = State();
  if (!s.settingsLoaded) {
    s.settings = AdSettings::Load();
    s.settingsLoaded = true;
  }
  return s.settings;
}

// Anything but Rewarded gets the interstitial events, so callers must branch off banners before
// they come here.
FullscreenAdEvents& EventsOf(AdFormat format) {
  return format == AdFormat::Rewarded ? AdNetwork::rewardedEvents : AdNetwork::interstitialEvents;
}

// The creative number keeps growing and is wrapped here: number 7 in a list of 3 picks entry 1.
// With an empty list the info carries no creative.
AdInfo InfoOf(const AdUnit& unit) {
  const auto& creatives = CurrentSettings().creatives;
  AdInfo info{unit.id, unit.format, {}};
  if (!creatives.empty()) {
    const AdCreative& c = creatives[static_cast<std::size_t>(unit.creative) % creatives.size()];
    info.creative = unit.format == AdFormat::Banner ? c.banner : c.art;
  }
  return info;
}

// The closure runs later, in Tick, so it must capture copies and not references to a unit or to
// the caller's strings.
void Post(std::function<void()> event) { State().outbox.push_back(std::move(event)); }

void PostLoadFailed(AdFormat format, const std::string& id, AdErrorCode code, std::string message) {
  AdError error{code, std::move(message)};
  if (format == AdFormat::Banner)
    Post([id, error] { AdNetwork::bannerEvents.onLoadFailed.Invoke(id, error); });
  else
    Post([format, id, error] { EventsOf(format).onLoadFailed.Invoke(id, error); });
}

void PostDisplayFailed(AdFormat format, const std::string& id, AdErrorCode code, std::string message) {
  Log::Warning("AdNetwork: cannot show " + std::string(AdFormatName(format)) + " " + id + ": " +
               std::string(AdErrorCodeName(code)));
  AdError error{code, std::move(message)};
  AdInfo info{id, format, {}};
  Post([format, id, error, info] { EventsOf(format).onDisplayFailed.Invoke(id, error, info); });
}

// The common checks before a request reaches a unit; false when a failure was posted.
bool Ready(AdFormat format, const std::string& id, const char* what) {
  // Asking for the overlay also creates it. Without one nothing would drive Tick, so the request
  // ends here with no event posted.
  if (!AdNetwork::Overlay()) return false;
  if (!AdSettings::IsValidAdUnitId(id)) {
    Log::Error("AdNetwork: " + std::string(what) + " with the ad unit '" + id +
               "': an ad unit identifier is 16 hexadecimal digits");
    PostLoadFailed(format, id, AdErrorCode::InvalidAdUnitId, "malformed ad unit identifier");
    return false;
  }
  return true;
}

void StartLoad(AdFormat format, const std::string& id) {
  // Raised at once and before the checks, so listeners also hear of loads that are then refused.
  AdNetwork::onLoadRequested.Invoke(format, id);
  if (!Ready(format, id, "load")) return;
  auto& s = State();
  if (!s.initialized) {
    Log::Warning("AdNetwork: " + std::string(AdFormatName(format)) + " load before the network was initialised");
    PostLoadFailed(format, id, AdErrorCode::NotInitialized, "the network is not initialised");
    return;
  }
  // The first load creates the unit. Format and identifier form the key together, so one
  // identifier used for two formats has two separate units.
  AdUnit& unit = s.units[{format, id}];
  unit.format = format;
  unit.id = id;
  // The second request gets no event of its own; the answer to the pending load serves both.
  if (unit.loading) {
    Log::Warning("AdNetwork: " + std::string(AdFormatName(format)) + " " + id + " is loading already");
    return;
  }
  const AdSettings& settings = CurrentSettings();
  float t = s.random.Value();
  unit.loading = true;
  // With latencies of 1 to 3 seconds and t = 0.25, the answer falls due 1.5 seconds from now.
  unit.answerAt = Now() + settings.loadLatencyMin + (settings.loadLatencyMax - settings.loadLatencyMin) * t;
}

void Answer(AdUnit& unit) {
  auto& s = State();
  const AdSettings& settings = CurrentSettings();
  unit.loading = false;
  AdErrorCode code = AdErrorCode::NoFill;
  bool filled = false;
  // A forced no-fill uses up one count, keeps the NoFill code and takes no random draw.
  if (s.forcedNoFills > 0) {
    --s.forcedNoFills;
  } else {
    // Value stays below 1, so a rate of 1 fills every time and a rate of 0 never does.
    filled = s.random.Value() < settings.FillRate(unit.format);
    // One of the listed codes is drawn; with an empty list the code stays NoFill.
    if (!filled && !settings.failureCodes.empty())
      code = settings.failureCodes[static_cast<std::size_t>(s.random.Range(static_cast<int>(settings.failureCodes.size())))];
  }
  const std::string format(AdFormatName(unit.format));
  // Set before the outcome is looked at, so a failed banner load is tried again after the same
  // interval as a filled one. A bannerRefresh of 0 sets no new time.
  if (unit.format == AdFormat::Banner && settings.bannerRefresh > 0.0f) unit.refreshAt = Now() + settings.bannerRefresh;
  // ready is left alone here, so an advert from an earlier fill can still be shown after a failed
  // reload.
  if (!filled) {
    Log::Info("AdNetwork: " + format + " " + unit.id + " not filled: " + std::string(AdErrorCodeName(code)));
    PostLoadFailed(unit.format, unit.id, code, "no advert for this request");
    return;
  }
  unit.ready = true;
  // Each format starts on an advert of its own and then takes the next one at every fill.
  int slot = static_cast<int>(unit.format);
  // nextCreative has three entries, so the format's numeric value must lie between 0 and 2. For
  // slot 1 the first three fills give 1, 2 and 3, which InfoOf wraps to the list.
  unit.creative = slot + s.nextCreative[slot]++;
  AdInfo info = InfoOf(unit);
  Log::Info("AdNetwork: " + format + " " + unit.id + " loaded (" + info.creative + ")");
  std::string id = unit.id;
  if (unit.format == AdFormat::Banner)
    Post([id, info] { AdNetwork::bannerEvents.onLoaded.Invoke(id, info); });
  else
    Post([format = unit.format, id, info] { EventsOf(format).onLoaded.Invoke(id, info); });
}

// Uses find, so asking about an unknown unit does not create it.
bool IsReady(AdFormat format, const std::string& id) {
  auto& s = State();
  auto it = s.units.find({format, id});
  return s.initialized && it != s.units.end() && it->second.ready;
}

// Each refusal past the overlay check is reported as a display failure event. A show refused
// because another advert is up leaves the loaded one ready for a later try.
void Show(AdFormat format, const std::string& id) {
  auto& s = State();
  if (!AdNetwork::Overlay()) return;
  if (!s.initialized) return PostDisplayFailed(format, id, AdErrorCode::NotInitialized, "the network is not initialised");
  if (s.showing.active)
    return PostDisplayFailed(format, id, AdErrorCode::FullscreenAdAlreadyShowing, "another advert is on screen");
  auto it = s.units.find({format, id});
  if (it == s.units.end() || !it->second.ready)
    return PostDisplayFailed(format, id, AdErrorCode::AdNotReady, "no advert loaded");
  AdUnit& unit = it->second;
  unit.ready = false;  // an advert is shown once
  // The creative is copied because the unit may be loaded again while its advert is on screen and
  // then holds another number.
  s.showing = ads_detail::ShowingAd{true, format, id, unit.creative, Now(), false, false};
  AdInfo info = InfoOf(unit);
  Log::Info("AdNetwork: showing " + std::string(AdFormatName(format)) + " " + id + " (" + info.creative + ")");
  Post([format, id, info] { EventsOf(format).onDisplayed.Invoke(id, info); });
}

// The returned pointer survives the adding of other units, since std::map does not move its
// elements; a Reset ends it.
AdUnit* FindBanner(const std::string& id, const char* what) {
  auto& s = State();
  auto it = s.units.find({AdFormat::Banner, id});
  if (it == s.units.end() || !it->second.created) {
    Log::Warning("AdNetwork: " + std::string(what) + " of the banner " + id + ", which was never created");
    return nullptr;
  }
  return &it->second;
}

}  // namespace

AdOverlay* AdNetwork::Overlay() {
  auto& s = State();
  if (AdOverlay* o = s.overlay.Get()) return o;
  if (!World::Current()) {
    if (!s.warnedNoEngine) Log::Error("AdNetwork: no engine is running; the request is ignored");
    // Keeps the error from being logged at every request; Reset clears it.
    s.warnedNoEngine = true;
    return nullptr;
  }
  GameObject* go = GameObject::Create("AdNetwork");
  DontDestroyOnLoad(go);
  s.overlay = go->AddComponent<AdOverlay>();
  return s.overlay.Get();
}

void AdNetwork::SetSdkKey(std::string_view key) {
  if (!AdSettings::IsValidSdkKey(key)) {
    Log::Error("AdNetwork: the SDK key must be " + std::to_string(AdSettings::kSdkKeyLength) +
               " letters, digits, '-' or '_' (got " + std::to_string(key.size()) +
               " characters); the settings' key stays in use");
    return;
  }
  State().sdkKey = std::string(key);
}

void AdNetwork::Initialize() {
  auto& s = State();
  if (!Overlay()) return;
  // Asked again (a back end made by a later scene): done at once for the new listener, or
  // with the pending answer.
  if (s.initialized) {
    Post([] { AdNetwork::onInitialized.Invoke(); });
    return;
  }
  if (s.initializing) return;
  // A key given through SetSdkKey wins; the settings' key only fills the gap.
  if (s.sdkKey.empty()) s.sdkKey = CurrentSettings().sdkKey;
  s.initializing = true;
  s.initDoneAt = Now() + CurrentSettings().initLatency;
}

bool AdNetwork::IsInitialized() { return State().initialized; }

void AdNetwork::SetHasUserConsent(bool consent) {
  auto& s = State();
  // Tells a recorded refusal from no answer yet, since HasUserConsent returns false for both.
  s.consent.set = true;
  s.consent.personalised = consent;
  Log::Info(std::string("AdNetwork: user consent to personalised adverts: ") + (consent ? "yes" : "no"));
}

bool AdNetwork::HasUserConsent() { return State().consent.set && State().consent.personalised; }
bool AdNetwork::HasUserConsentBeenSet() { return State().consent.set; }

void AdNetwork::LoadInterstitial(const std::string& adUnitId) { StartLoad(AdFormat::Interstitial, adUnitId); }
bool AdNetwork::IsInterstitialReady(const std::string& adUnitId) { return IsReady(AdFormat::Interstitial, adUnitId); }
void AdNetwork::ShowInterstitial(const std::string& adUnitId) { Show(AdFormat::Interstitial, adUnitId); }

void AdNetwork::LoadRewardedAd(const std::string& adUnitId) { StartLoad(AdFormat::Rewarded, adUnitId); }
bool AdNetwork::IsRewardedAdReady(const std::string& adUnitId) { return IsReady(AdFormat::Rewarded, adUnitId); }
void AdNetwork::ShowRewardedAd(const std::string& adUnitId) { Show(AdFormat::Rewarded, adUnitId); }

void AdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  if (!Ready(AdFormat::Banner, adUnitId, "banner")) return;
  auto& s = State();
  // A banner created again keeps its background colour and its shown flag.
  AdUnit& unit = s.units[{AdFormat::Banner, adUnitId}];
  // Creating a banner again moves it and loads it anew.
  unit.format = AdFormat::Banner;
  unit.id = adUnitId;
  unit.created = true;
  unit.position = position;
  // Before initialisation StartLoad fails without reaching Answer, which otherwise sets the
  // refresh time. Without a time set here, Tick would never retry this banner.
  if (!s.initialized) {
    // Tried again at the next refresh, as a failed load is.
    float refresh = CurrentSettings().bannerRefresh;
    if (refresh > 0.0f) unit.refreshAt = Now() + refresh;
  }
  StartLoad(AdFormat::Banner, adUnitId);
}

void AdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
  if (AdUnit* unit = FindBanner(adUnitId, "background colour")) unit->background = color;
}

// Only sets the flag, so it may be called before the load is answered; the banner counts as
// visible once it is ready too.
void AdNetwork::ShowBanner(const std::string& adUnitId) {
  if (AdUnit* unit = FindBanner(adUnitId, "show")) unit->shown = true;
}

void AdNetwork::HideBanner(const std::string& adUnitId) {
  if (AdUnit* unit = FindBanner(adUnitId, "hide")) unit->shown = false;
}

const AdSettings& AdNetwork::Settings() { return CurrentSettings(); }

void AdNetwork::UseSettings(AdSettings settings) {
  auto& s = State();
  s.settings = std::move(settings);
  // Keeps CurrentSettings from loading over the settings just handed in.
  s.settingsLoaded = true;
}

bool AdNetwork::IsFullscreenAdShowing() { return State().showing.active; }
AdFormat AdNetwork::ShowingFormat() { return State().showing.format; }

float AdNetwork::ShowingSeconds() {
  const auto& showing = State().showing;
  return showing.active ? static_cast<float>(Now() - showing.startedAt) : 0.0f;
}

bool AdNetwork::RewardGranted() { return State().showing.active && State().showing.rewarded; }

bool AdNetwork::CanClose() {
  const auto& showing = State().showing;
  if (!showing.active) return false;
  // A rewarded advert may always be left (without its reward before the end).
  return showing.format == AdFormat::Rewarded || ShowingSeconds() >= CurrentSettings().interstitialCloseDelay;
}

void AdNetwork::SetLanguage(SystemLanguage language) { State().language = language; }

// Whatever the game or the device reports, the result is Russian or English: every other language
// becomes English.
SystemLanguage AdNetwork::Language() {
  const SystemLanguage set = State().language;
  const SystemLanguage language = set != SystemLanguage::Unknown ? set : DeviceSystemLanguage();
  return language == SystemLanguage::Russian ? SystemLanguage::Russian : SystemLanguage::English;
}

bool AdNetwork::IsBannerVisible() {
  for (const auto& [key, unit] : State().units)
    if (unit.created && unit.shown && unit.ready) return true;
  return false;
}

void AdNetwork::Close() {
  auto& s = State();
  if (!s.showing.active) return;
  ads_detail::ShowingAd ended = s.showing;
  // Cleared at once, so another ready advert can be shown even before onHidden has been delivered.
  s.showing = {};
  // InfoOf needs a unit, and the stored one may already carry a newer creative, so a temporary is
  // filled from the advert that ended.
  AdUnit unit;
  unit.format = ended.format;
  unit.id = ended.unitId;
  unit.creative = ended.creative;
  AdInfo info = InfoOf(unit);
  Log::Info("AdNetwork: " + std::string(AdFormatName(ended.format)) + " " + ended.unitId + " closed" +
            (ended.format == AdFormat::Rewarded && !ended.rewarded ? " before its reward" : ""));
  Post([format = ended.format, id = ended.unitId, info] { EventsOf(format).onHidden.Invoke(id, info); });
}

bool AdNetwork::ScriptWatch() {
  auto& s = State();
  if (!s.showing.active) return false;
  s.showing.watch = true;
  return true;
}

bool AdNetwork::ScriptClose() {
  if (!State().showing.active) return false;
  Close();
  return true;
}

void AdNetwork::ScriptNoFill() { ++State().forcedNoFills; }

void AdNetwork::Tick() {
  auto& s = State();
  const double now = Now();
  if (s.initializing && now >= s.initDoneAt) {
    s.initializing = false;
    s.initialized = true;
    // Nothing is drawn before this point, because StartLoad refuses loads until initialized is
    // set.
    s.random.Seed(Random::NextUInt());
    Log::Info("AdNetwork: initialised");
    Post([] { AdNetwork::onInitialized.Invoke(); });
  }

  // Answers and banner refreshes that are due; the keys first, since answering may add units.
  std::vector<std::pair<AdFormat, std::string>> answer, refresh;
  for (auto& [key, unit] : s.units) {
    // A banner that is still loading is not refreshed; its answer sets the next refresh time.
    if (unit.loading && now >= unit.answerAt) answer.push_back(key);
    else if (!unit.loading && unit.created && unit.refreshAt >= 0.0 && now >= unit.refreshAt) refresh.push_back(key);
  }
  for (const auto& key : answer)
    if (auto it = s.units.find(key); it != s.units.end() && it->second.loading) Answer(it->second);
  for (const auto& key : refresh) {
    // StartLoad calls the onLoadRequested handlers directly, and they may change the units, so
    // each key is looked up afresh.
    auto it = s.units.find(key);
    if (it == s.units.end()) continue;
    // Used up now, so the same due time does not start a load again on later frames.
    it->second.refreshAt = -1.0;
    // A hidden banner keeps its advert; it is refreshed when shown again.
    if (it->second.ready && !it->second.shown) {
      // The hidden banner is checked again only after a whole interval. With a refresh of 30
      // seconds, one shown 10 seconds after this check keeps its old advert for 20 more.
      if (float wait = CurrentSettings().bannerRefresh; wait > 0.0f) it->second.refreshAt = now + wait;
      continue;
    }
    StartLoad(AdFormat::Banner, key.second);
  }

  if (s.showing.active) {
    const AdSettings& settings = CurrentSettings();
    const double seconds = now - s.showing.startedAt;
    // The rewarded flag lets the reward be posted once, on the first tick at or past
    // rewardedLength, though the advert stays up until it is closed.
    if (s.showing.format == AdFormat::Rewarded && !s.showing.rewarded && seconds >= settings.rewardedLength) {
      s.showing.rewarded = true;
      AdUnit unit;
      unit.format = AdFormat::Rewarded;
      unit.id = s.showing.unitId;
      unit.creative = s.showing.creative;
      AdInfo info = InfoOf(unit);
      Log::Info("AdNetwork: rewarded " + unit.id + " played to its end");
      Post([id = unit.id, info] { AdNetwork::rewardedEvents.onRewardReceived.Invoke(id, AdReward{}, info); });
    }
    if (s.showing.watch) {
      // A watched rewarded advert ends when its reward is paid, so onRewardReceived is already
      // queued ahead of the onHidden that Close posts.
      bool ended = s.showing.format == AdFormat::Rewarded ? s.showing.rewarded
                                                           : seconds >= settings.interstitialCloseDelay;
      if (ended) Close();
    }
  }

  // Deliver; what handlers raise now waits for the next tick.
  std::vector<std::function<void()>> deliver;
  // Swapping first lets handlers call Post without growing the vector being walked. Events posted
  // earlier in this tick go out now, after those the game's calls queued before it.
  deliver.swap(s.outbox);
  for (auto& event : deliver) event();
}

void AdNetwork::Reset() {
  auto& s = State();
  // Drops everything at once: units, undelivered events, settings, consent and the overlay
  // reference. The next request makes a new overlay, and initialisation has to be asked for again.
  s = ads_detail::AdNetworkState{};
  // The listeners live outside the state record, so they are cleared one by one; otherwise they
  // would go on receiving events after the reset.
  onInitialized.Clear();
  interstitialEvents = {};
  rewardedEvents = {};
  bannerEvents = {};
  onLoadRequested.Clear();
}

}  // namespace platform
