/*
 * Drives the simulated advert network frame by frame and checks what it reports and what it draws.
 * The requests go to static functions, the answers come back later as events while the engine
 * steps, and AdWatcher turns them into strings with a time. The fixture sets short, fixed delays,
 * so a test can look just before and just after an answer is due. The network has to be
 * initialised before it will serve adverts, and an advert has to be loaded before each show. The
 * last two tests build engines of their own to check repeatable answers and a fresh start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/screen.h"
#include "platform/store/data_folder.h"
#include "platform/store/random.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// The units have different ids so that one being ready cannot pass for another.
const std::string kInterstitial = "00000000000000a1";
const std::string kRewarded = "00000000000000b2";
const std::string kBanner = "00000000000000c3";

// Equal lowest and highest latency takes chance out of the loads: each is answered after 0.5 s, or
// 30 frames. The other lengths are short, but far enough apart for a test to stop between them.
AdSettings QuickSettings() {
  AdSettings s;
  s.initLatency = 0.25f;
  s.loadLatencyMin = s.loadLatencyMax = 0.5f;
  s.rewardedLength = 3.0f;
  s.interstitialCloseDelay = 2.0f;
  s.bannerRefresh = 0.0f;
  return s;
}

// Writes down every event of the network as "format:event[:detail]".
struct AdWatcher {
  // The handlers keep a pointer to this watcher and are not removed here, so it has to stay alive
  // while frames that may raise events are stepped.
  AdWatcher() {
    Watch("interstitial", AdNetwork::interstitialEvents);
    Watch("rewarded", AdNetwork::rewardedEvents);
    AdNetwork::bannerEvents.onLoaded.Add([this](const std::string&, const AdInfo&) { Note("banner:loaded"); });
    AdNetwork::bannerEvents.onLoadFailed.Add(
        [this](const std::string&, const AdError& e) { Note("banner:failed:" + std::string(AdErrorCodeName(e.code))); });
  }
  // The format name is captured by copy, because the reference would no longer be valid when the
  // events arrive.
  void Watch(const std::string& f, FullscreenAdEvents& e) {
    e.onLoaded.Add([this, f](const std::string&, const AdInfo&) { Note(f + ":loaded"); });
    e.onLoadFailed.Add([this, f](const std::string&, const AdError& x) {
      Note(f + ":failed:" + std::string(AdErrorCodeName(x.code)));
    });
    e.onDisplayed.Add([this, f](const std::string&, const AdInfo&) { Note(f + ":displayed"); });
    e.onDisplayFailed.Add([this, f](const std::string&, const AdError& x, const AdInfo&) {
      Note(f + ":displayFailed:" + std::string(AdErrorCodeName(x.code)));
    });
    e.onHidden.Add([this, f](const std::string&, const AdInfo&) { Note(f + ":hidden"); });
    e.onRewardReceived.Add([this, f](const std::string&, const AdReward&, const AdInfo&) { Note(f + ":reward"); });
  }
  // Events and times grow together, so the same index in both belongs to one event. The clock is
  // the unscaled one, which runs on while a game holds its time scale at 0.
  void Note(std::string text) {
    events.push_back(std::move(text));
    times.push_back(Time::unscaledTimeExact);
  }
  // An empty string before the first event, so a check made too early fails by comparison and does
  // not read an empty list.
  std::string Last() const { return events.empty() ? "" : events.back(); }
  std::vector<std::string> events;
  std::vector<double> times;
};

class AdsNetwork : public ::testing::Test {
 protected:
  // The data folder, screen size, random seed and settings are all static, so each test sets them
  // anew and does not inherit them from the test before.
  AdsNetwork() {
    DataFolder::SetRoot(dir.Path());
    // Half of a 1080 pixel wide layout, which is why the banner test finds 150 reference pixels as
    // 75 on the screen.
    Screen::width = 540;
    Screen::height = 960;
    Random::Seed(7);
    AdNetwork::UseSettings(QuickSettings());
  }
  // Gives up the temporary folder as data root before the members, and with them the folder, are
  // destroyed.
  ~AdsNetwork() override { DataFolder::SetRoot({}); }

  // Rounds to whole frames of 1/60 s: 0.05 s is 3 frames and 0.45 s is 27. Rounding, not cutting
  // off, keeps a product such as 17.999 from losing a frame.
  void Seconds(double s) { engine.StepFrames(static_cast<int>(std::lround(s * 60.0)), 1.0f / 60.0f); }
  void Initialize() {
    AdNetwork::Initialize();
    // 18 frames, just over the 15 that the initialisation takes. The ASSERT below ends this helper
    // only, not the test that called it.
    Seconds(0.3);
    ASSERT_TRUE(AdNetwork::IsInitialized());
  }
  // Loads a unit and waits for its answer.
  void Load(AdFormat format, const std::string& id) {
    // The 0.6 s stepped at the end outlasts the latency of 0.5 s, so the answer has come when Load
    // returns. Any format other than these two would only wait.
    if (format == AdFormat::Interstitial) AdNetwork::LoadInterstitial(id);
    if (format == AdFormat::Rewarded) AdNetwork::LoadRewardedAd(id);
    Seconds(0.6);
  }
  // Changes a copy of the settings in force and puts it back, so the fields that the caller does
  // not touch keep their values.
  void Configure(const std::function<void(AdSettings&)>& change) {
    AdSettings s = AdNetwork::Settings();
    change(s);
    AdNetwork::UseSettings(s);
  }
  Vector2 CentreOf(GameObject* go) { return go->GetComponent<Widget>()->ScreenRect().Center(); }
  // Press and release at one point, with no frame in between. Where a tap closes an advert, the
  // tests step a few frames before they look for the event.
  void Tap(Vector2 at) {
    UIEventSystem::Ensure()->HandlePointer(PointerEvent{0, PointerPhase::Down, at, {}});
    UIEventSystem::Ensure()->HandlePointer(PointerEvent{0, PointerPhase::Up, at, {}});
  }

  // Declared before the engine, so the folder is still there while the engine is being destroyed.
  testsupport::TempDir dir;
  Engine engine;
};

TEST_F(AdsNetwork, LoadsAreAnsweredAfterTheLatencyAsTheSettingsAndTheScriptSay) {
  AdWatcher watch;
  AdNetwork::LoadInterstitial(kInterstitial);  // before initialisation
  // As long as a proper id, 16 characters, but not hexadecimal. The answer names the id and not
  // the missing initialisation, so the id is judged first.
  AdNetwork::LoadRewardedAd("not-hex-at-all!!");
  Seconds(0.05);
  EXPECT_EQ(watch.events, (std::vector<std::string>{"interstitial:failed:NotInitialized", "rewarded:failed:InvalidAdUnitId"}));
  Initialize();

  // Each row gives the fill rate, the number of refusals the script asks for, and the single event
  // expected. The rows run in order on one network, and the last one depends on the refusal before
  // it having been used up.
  struct Case {
    const char* name;
    float fill;
    int scriptNoFills;
    const char* answer;
  };
  const Case cases[] = {
      {"filled", 1.0f, 0, "interstitial:loaded"},
      {"never filled", 0.0f, 0, "interstitial:failed:NetworkTimeout"},
      {"no fill asked by the script", 1.0f, 1, "interstitial:failed:NoFill"},
      {"the script's no fill is used up", 1.0f, 0, "interstitial:loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Configure([&](AdSettings& s) {
      s.interstitialFillRate = c.fill;
      // With a single code to choose from, a random failure can only be this one, which tells it
      // apart from the NoFill that the script asks for.
      s.failureCodes = {AdErrorCode::NetworkTimeout};
    });
    for (int i = 0; i < c.scriptNoFills; ++i) AdNetwork::ScriptNoFill();
    watch.events.clear();
    AdNetwork::LoadInterstitial(kInterstitial);
    // 27 frames, still short of the 30 that the latency takes; the 6 frames stepped next go past
    // it.
    Seconds(0.45);
    EXPECT_TRUE(watch.events.empty());
    Seconds(0.1);
    EXPECT_EQ(watch.Last(), c.answer);
    EXPECT_EQ(watch.events.size(), 1u);
  }
  EXPECT_TRUE(AdNetwork::IsInterstitialReady(kInterstitial));
  // Asking with the rewarded unit's id must not find the interstitial that has just been loaded.
  EXPECT_FALSE(AdNetwork::IsInterstitialReady(kRewarded));
}

// Goes through three refusals in turn: before initialisation, with nothing loaded, and while
// another advert is on the screen.
TEST_F(AdsNetwork, ShowRequestsTheNetworkCannotServeAreReportedAsDisplayFailures) {
  AdWatcher watch;
  AdNetwork::ShowRewardedAd(kRewarded);
  Seconds(0.05);
  EXPECT_EQ(watch.Last(), "rewarded:displayFailed:NotInitialized");
  Initialize();
  AdNetwork::ShowRewardedAd(kRewarded);
  Seconds(0.05);
  EXPECT_EQ(watch.Last(), "rewarded:displayFailed:AdNotReady");
  Load(AdFormat::Rewarded, kRewarded);
  Load(AdFormat::Interstitial, kInterstitial);
  // Both are asked for before a frame has run. The first takes the screen, and the second is
  // refused but keeps its loaded advert, as the last check shows.
  AdNetwork::ShowInterstitial(kInterstitial);
  AdNetwork::ShowRewardedAd(kRewarded);
  Seconds(0.05);
  EXPECT_EQ(watch.events[watch.events.size() - 2], "interstitial:displayed");
  EXPECT_EQ(watch.Last(), "rewarded:displayFailed:FullscreenAdAlreadyShowing");
  EXPECT_FALSE(AdNetwork::IsInterstitialReady(kInterstitial));  // an advert is shown once
  EXPECT_TRUE(AdNetwork::IsRewardedAdReady(kRewarded));
}

TEST_F(AdsNetwork, ARewardedAdvertPaysAtItsEndOnRealTimeAndLeavesTheGameAlone) {
  AdWatcher watch;
  Initialize();
  Load(AdFormat::Rewarded, kRewarded);
  // A mini-game holding its time scale at 0 still gets its video; the scale stays as it was.
  Time::timeScale = 0.0f;
  AdNetwork::ShowRewardedAd(kRewarded);
  Seconds(0.1);
  ASSERT_TRUE(AdNetwork::IsFullscreenAdShowing());
  AdOverlay* overlay = AdNetwork::Overlay();
  EXPECT_TRUE(overlay->FullscreenView()->ActiveInHierarchy());
  EXPECT_TRUE(overlay->CloseButton()->ActiveInHierarchy());  // it can be left early
  // True while an advert is there to be watched; with none showing, the call at the end of the
  // test returns false.
  EXPECT_TRUE(AdNetwork::ScriptWatch());
  // 2.9 s into an advert of 3 s, so no reward may have come yet. The next 0.2 s cross the end.
  Seconds(2.8);
  EXPECT_EQ(watch.Last(), "rewarded:displayed");
  Seconds(0.2);
  ASSERT_GE(watch.events.size(), 3u);
  EXPECT_EQ(watch.events[watch.events.size() - 2], "rewarded:reward");
  EXPECT_EQ(watch.Last(), "rewarded:hidden");
  // The last three events are displayed, reward and hidden, so this is the time from first to
  // last. The tolerance is one and a half frames, 0.025 s, as events can only fall on a frame.
  EXPECT_NEAR(watch.times.back() - watch.times[watch.times.size() - 3], 3.0, 1.5 / 60.0);
  EXPECT_FALSE(AdNetwork::IsFullscreenAdShowing());
  // The view is given a few more frames to disappear after the event has been raised.
  Seconds(0.05);
  EXPECT_FALSE(overlay->FullscreenView()->ActiveInHierarchy());
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_FALSE(AdNetwork::ScriptWatch());
}

TEST_F(AdsNetwork, TheAdvertCoversTheGameAndItsCloseButtonEndsItWithoutReward) {
  // The game's own interface: a full-screen touch area on its root.
  GameObject* gameRoot = GameObject::Create("Game UI");
  // A high order within the game's own interface; the advert must lie above it all the same.
  gameRoot->AddComponent<UIRoot>()->sortingOrder = 1000;
  GameObject* catcherObject = GameObject::Create("Catcher", &gameRoot->transform);
  auto* catcher = catcherObject->AddComponent<Widget>();
  catcher->AnchorStretch();
  // Makes the whole screen count touches, so any touch that gets through the advert is noticed.
  catcher->raycastTarget = true;
  int gameTouches = 0;
  catcher->onPointerDown.Add([&](const PointerEventData&) { ++gameTouches; });

  AdWatcher watch;
  Initialize();
  Load(AdFormat::Rewarded, kRewarded);
  AdNetwork::ShowRewardedAd(kRewarded);
  Seconds(1.0);
  Tap({100, 700});  // on the advert, away from its button
  EXPECT_EQ(gameTouches, 0);
  Tap(CentreOf(AdNetwork::Overlay()->CloseButton()));
  Seconds(0.05);
  EXPECT_EQ(watch.Last(), "rewarded:hidden");
  // The whole record is searched, because a reward paid before the hidden event would not be the
  // last entry.
  for (const std::string& e : watch.events) EXPECT_NE(e, "rewarded:reward");
  // Runs past the moment when the full 3 s would have been over, to show that no reward follows an
  // advert that was closed early.
  Seconds(3.0);
  EXPECT_EQ(watch.Last(), "rewarded:hidden");
  // The same point as before now reaches the game, so the advert no longer holds back touches.
  Tap({100, 700});
  EXPECT_EQ(gameTouches, 1);
}

// The close delay is 2 s. The button is looked for at 1.0 s, when it must be hidden, and at 2.1 s,
// when it must be there and the advert still open.
TEST_F(AdsNetwork, AnInterstitialOffersItsCloseButtonAfterTheDelay) {
  AdWatcher watch;
  Initialize();
  Load(AdFormat::Interstitial, kInterstitial);
  AdNetwork::ShowInterstitial(kInterstitial);
  Seconds(1.0);
  GameObject* close = AdNetwork::Overlay()->CloseButton();
  EXPECT_FALSE(close->ActiveInHierarchy());
  EXPECT_FALSE(AdNetwork::CanClose());
  Seconds(1.1);
  EXPECT_TRUE(close->ActiveInHierarchy());
  EXPECT_EQ(watch.Last(), "interstitial:displayed");
  Tap(CentreOf(close));
  Seconds(0.05);
  EXPECT_EQ(watch.Last(), "interstitial:hidden");

  // Watched by the script: it closes by itself once the delay is over.
  Load(AdFormat::Interstitial, kInterstitial);
  AdNetwork::ShowInterstitial(kInterstitial);
  Seconds(0.05);
  EXPECT_TRUE(AdNetwork::ScriptWatch());
  // 117 frames in all, three short of the delay of 120, so the advert must still be up; 6 more
  // frames take it over.
  Seconds(1.9);
  EXPECT_TRUE(AdNetwork::IsFullscreenAdShowing());
  Seconds(0.1);
  EXPECT_FALSE(AdNetwork::IsFullscreenAdShowing());
  EXPECT_EQ(watch.Last(), "interstitial:hidden");
}

TEST_F(AdsNetwork, TheBannerIsAStripAtTheBottomCentreThatRetriesAFailedLoad) {
  AdWatcher watch;
  // No load can be filled at first, and a refresh of 10 s replaces the 0 of the quick settings, so
  // that the retry has a time to be checked against.
  Configure([](AdSettings& s) {
    s.bannerFillRate = 0.0f;
    s.bannerRefresh = 10.0f;
  });
  Initialize();
  AdNetwork::CreateBanner(kBanner, BannerPosition::BottomCenter);
  AdNetwork::SetBannerBackgroundColor(kBanner, Color(0.1f, 0.2f, 0.3f, 1.0f));
  AdNetwork::ShowBanner(kBanner);
  Seconds(0.6);
  EXPECT_EQ(watch.Last(), "banner:failed:NoFill");
  EXPECT_FALSE(AdNetwork::IsBannerVisible());
  // Filling is possible from here on, but changing the settings must not bring the retry forward.
  Configure([](AdSettings& s) { s.bannerFillRate = 1.0f; });
  // 9.6 s after the start. The failure came at about 0.5 s, so the retry is due at about 10.5 s
  // and its answer at about 11.0 s; the next step ends at 11.1 s.
  Seconds(9.0);
  EXPECT_EQ(watch.events.size(), 1u);
  Seconds(1.5);  // the retry goes out 10 s after the failure and is answered 0.5 s later
  EXPECT_EQ(watch.Last(), "banner:loaded");
  Seconds(0.05);
  ASSERT_TRUE(AdNetwork::IsBannerVisible());
  GameObject* view = AdNetwork::Overlay()->BannerView(kBanner);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->ActiveInHierarchy());
  Rect strip = view->GetComponent<Widget>()->ScreenRect();
  // Screen positions count from the bottom, so a strip at y 0 lies along the lower edge.
  EXPECT_NEAR(strip.y, 0.0f, 0.5f);
  EXPECT_NEAR(strip.width, 540.0f, 0.5f);
  EXPECT_NEAR(strip.height, 75.0f, 0.5f);  // 150 reference pixels at half scale
  Widget* background = view->transform.Find("AdBannerBackground")->gameObject->GetComponent<Widget>();
  EXPECT_TRUE(background->GetColor() == Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_NEAR(background->ScreenRect().width, 540.0f, 0.5f);
  Rect art = view->transform.Find("AdBannerArt")->gameObject->GetComponent<Widget>()->ScreenRect();
  // The picture is narrower than the strip: 480 wide around 270, it runs from 30 to 510, and the
  // background colour fills the rest on both sides.
  EXPECT_NEAR(art.Center().x, 270.0f, 0.5f);
  EXPECT_NEAR(art.width, 480.0f, 0.5f);
  AdNetwork::HideBanner(kBanner);
  Seconds(0.05);
  EXPECT_FALSE(view->ActiveInHierarchy());
}

// Answers of one whole run: 30 loads in a row with a 50% fill and random latencies.
std::vector<std::string> RunOfLoads(std::uint64_t seed) {
  // Seeds first, then builds its own engine and network, so that nothing from an earlier run can
  // shift the random numbers. Each answer asks for the next load from inside its event, which
  // forms a chain that needs nothing but frames.
  Random::Seed(seed);
  Engine engine;
  AdSettings s = QuickSettings();
  s.interstitialFillRate = 0.5f;
  s.loadLatencyMin = 0.1f;
  s.loadLatencyMax = 0.9f;
  s.failureCodes = {AdErrorCode::NoFill, AdErrorCode::NetworkError, AdErrorCode::NetworkTimeout};
  // Set after the engine is built, because a new engine starts from freshly read settings.
  AdNetwork::UseSettings(s);
  std::vector<std::string> answers;
  auto record = [&](const std::string& what) {
    // The frame number is part of the entry, so two runs must agree on the timing as well as on
    // the outcome.
    answers.push_back(what + "@" + std::to_string(Time::frameCount));
    if (answers.size() < 30) AdNetwork::LoadInterstitial(kInterstitial);
  };
  AdNetwork::onInitialized.Add([] { AdNetwork::LoadInterstitial(kInterstitial); });
  AdNetwork::interstitialEvents.onLoaded.Add([&](const std::string&, const AdInfo&) { record("filled"); });
  AdNetwork::interstitialEvents.onLoadFailed.Add(
      [&](const std::string&, const AdError& e) { record(std::string(AdErrorCodeName(e.code))); });
  AdNetwork::Initialize();
  // 40 s of frames. Thirty loads at the longest latency of 0.9 s take 27 s, which leaves room for
  // the initialisation.
  engine.StepFrames(60 * 40);
  return answers;
}

TEST(AdsNetworkDeterminism, TheSameSeedGivesTheSameAnswersAtTheSameFrames) {
  testsupport::TempDir dir;
  DataFolder::SetRoot(dir.Path());
  std::vector<std::string> first = RunOfLoads(42);
  // Ensures the chain ran to its end; two runs that both stopped early could otherwise compare as
  // equal.
  ASSERT_EQ(first.size(), 30u);
  EXPECT_EQ(RunOfLoads(42), first);
  // Another seed has to change the record, or the equality above would also hold for a network
  // that ignored the seed.
  EXPECT_NE(RunOfLoads(43), first);
  DataFolder::SetRoot({});
}

// The first engine is given an initialised network, a handler and an unused refusal, and is
// destroyed at the end of its block. The network's state is static, so the checks on the second
// engine show that it has been put back.
TEST(AdsNetworkLifetime, ANewEngineFindsTheNetworkAsNew) {
  testsupport::TempDir dir;
  DataFolder::SetRoot(dir.Path());
  {
    Engine engine;
    AdNetwork::UseSettings(QuickSettings());
    AdNetwork::onInitialized.Add([] {});
    AdNetwork::Initialize();
    // 0.5 s, twice the time the initialisation takes.
    engine.StepFrames(30);
    ASSERT_TRUE(AdNetwork::IsInitialized());
    AdNetwork::ScriptNoFill();
  }
  Engine engine;
  EXPECT_FALSE(AdNetwork::IsInitialized());
  EXPECT_TRUE(AdNetwork::onInitialized.Empty());
  EXPECT_FALSE(AdNetwork::IsFullscreenAdShowing());
  // The settings are read afresh too (the assets file's three adverts).
  EXPECT_EQ(AdNetwork::Settings().creatives.size(), 3u);
  DataFolder::SetRoot({});
}

}  // namespace
}  // namespace platform
