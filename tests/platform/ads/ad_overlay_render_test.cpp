// The house adverts as they are drawn: offscreen frames of a rewarded video, an interstitial
// and the banner over a plain green game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/render_system.h"
#include "platform/resources/texture2d.h"
#include "platform/store/data_folder.h"
#include "platform/store/random.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

const std::string kInterstitial = "00000000000000a1";
const std::string kRewarded = "00000000000000b2";
const std::string kBanner = "00000000000000c3";
const Color32 kGame{0, 255, 0, 255};
const Color32 kGold{255, 209, 77, 255};

int Distance(Color32 a, Color32 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class AdsOverlayRender : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolder::SetRoot(dir.Path());
    Random::Seed(3);
    DisplaySettings s;
    s.headless = true;  // 540 x 960
    display = Display::Create(s);
    ASSERT_NE(display, nullptr) << "no headless GL context";
    renderer = std::make_unique<RenderSystem>(display.get());
    renderer->Attach(engine);
    Camera* game = GameObject::Create("Game Camera")->AddComponent<Camera>();
    game->backgroundColor = Color(0.0f, 1.0f, 0.0f, 1.0f);

    AdSettings settings = AdNetwork::Settings();  // the game's own file, with its art
    settings.initLatency = 0.1f;
    settings.loadLatencyMin = settings.loadLatencyMax = 0.2f;
    settings.rewardedLength = 3.0f;
    settings.interstitialCloseDelay = 2.0f;
    AdNetwork::UseSettings(settings);
    AdNetwork::Initialize();
    Seconds(0.2);
    ASSERT_TRUE(AdNetwork::IsInitialized());
  }
  void TearDown() override {
    renderer.reset();
    display.reset();
    DataFolder::SetRoot({});
  }

  void Seconds(double s) { engine.StepFrames(static_cast<int>(std::lround(s * 60.0)), 1.0f / 60.0f); }
  // The next frame's pixels; with PAILLETTE_AD_SHOTS set, also written there as NAME.png.
  std::unique_ptr<Texture2D> Frame(const std::string& name) {
    std::unique_ptr<Texture2D> frame;
    RenderSystem::RequestCapture([&](std::unique_ptr<Texture2D> t) { frame = std::move(t); });
    if (const char* keep = std::getenv("PAILLETTE_AD_SHOTS")) {
      std::filesystem::create_directories(keep);
      RenderSystem::RequestScreenshot((std::filesystem::path(keep) / (name + ".png")).string());
    }
    engine.StepFrames(1, 1.0f / 60.0f);
    return frame;
  }
  std::string Countdown() {
    return AdNetwork::Overlay()->FullscreenView()->transform.Find("AdCountdown")->gameObject->GetComponent<UILabel>()->Text();
  }

  testsupport::TempDir dir;
  Engine engine;
  std::unique_ptr<Display> display;
  std::unique_ptr<RenderSystem> renderer;
};

TEST_F(AdsOverlayRender, ARewardedVideoCoversTheGameWithItsArtCountdownAndProgress) {
  AdNetwork::CreateBanner(kBanner, BannerPosition::BottomCenter);
  AdNetwork::ShowBanner(kBanner);
  AdNetwork::LoadRewardedAd(kRewarded);
  Seconds(0.3);
  auto banner = Frame("rewarded-before");
  AdNetwork::ShowRewardedAd(kRewarded);
  Seconds(1.0);
  auto frame = Frame("rewarded");
  ASSERT_TRUE(banner && frame);
  ASSERT_EQ(frame->Width(), 540);
  // Over the banner too: the full-screen art, not the strip, where the banner was.
  ASSERT_TRUE(AdNetwork::IsBannerVisible());
  EXPECT_GT(Distance(frame->GetPixel32(270, 40), banner->GetPixel32(270, 40)), 30);
  EXPECT_EQ(AdNetwork::Overlay()->Root()->Raycast({270, 40})->gameObject->name, "AdBlocker");
  int green = 0;
  for (int y = 0; y < 960; y += 16)
    for (int x = 0; x < 540; x += 16) green += Distance(frame->GetPixel32(x, y), kGame) < 40;
  EXPECT_EQ(green, 0) << "the game shows through the advert";
  // The progress bar along the bottom edge: a third of the way after one of three seconds.
  EXPECT_LT(Distance(frame->GetPixel32(20, 4), kGold), 60);
  EXPECT_LT(Distance(frame->GetPixel32(170, 4), kGold), 60);
  EXPECT_GT(Distance(frame->GetPixel32(300, 4), kGold), 60);
  EXPECT_EQ(Countdown(), "Reward in 2 s");
  // The close button is there from the start: the video may be left early.
  EXPECT_TRUE(AdNetwork::Overlay()->CloseButton()->ActiveInHierarchy());

  // At its end it stays until closed, with the bar full.
  Seconds(2.05);
  auto end = Frame("rewarded-end");
  EXPECT_TRUE(AdNetwork::RewardGranted());
  EXPECT_EQ(Countdown(), "Reward earned!");
  EXPECT_LT(Distance(end->GetPixel32(520, 4), kGold), 60);
  AdNetwork::Close();
  Seconds(0.05);
  EXPECT_FALSE(AdNetwork::IsFullscreenAdShowing());
  auto after = Frame("rewarded-closed");
  EXPECT_EQ(Distance(after->GetPixel32(270, 480), kGame), 0);
}

TEST_F(AdsOverlayRender, AnInterstitialDrawsItsCloseButtonOnlyAfterTheDelay) {
  AdNetwork::LoadInterstitial(kInterstitial);
  Seconds(0.3);
  AdNetwork::ShowInterstitial(kInterstitial);
  Seconds(0.5);
  auto early = Frame("interstitial");
  Seconds(1.6);
  auto later = Frame("interstitial-close");
  ASSERT_TRUE(early && later);
  // The close button's corner: art first, then the dark disc with its white cross.
  Rect close = AdNetwork::Overlay()->CloseButton()->GetComponent<Widget>()->ScreenRect();
  const int cx = static_cast<int>(close.Center().x), cy = static_cast<int>(close.Center().y);
  EXPECT_GT(Distance(early->GetPixel32(cx, cy), later->GetPixel32(cx, cy)), 60);
  // The art elsewhere does not change.
  EXPECT_LT(Distance(early->GetPixel32(270, 700), later->GetPixel32(270, 700)), 6);
  EXPECT_GT(Distance(early->GetPixel32(270, 700), kGame), 60);
}

TEST_F(AdsOverlayRender, TheBannerIsAStripOfArtAtTheBottomCentre) {
  AdNetwork::CreateBanner(kBanner, BannerPosition::BottomCenter);
  AdNetwork::SetBannerBackgroundColor(kBanner, Color(0.0f, 0.0f, 0.0f, 0.0f));
  AdNetwork::ShowBanner(kBanner);
  Seconds(0.4);
  auto frame = Frame("banner");
  ASSERT_NE(frame, nullptr);
  // 960 x 150 reference pixels at half scale: x 30..510, y 0..75; the game around it.
  EXPECT_GT(Distance(frame->GetPixel32(270, 37), kGame), 60);
  EXPECT_GT(Distance(frame->GetPixel32(40, 10), kGame), 60);
  EXPECT_EQ(Distance(frame->GetPixel32(10, 37), kGame), 0);  // the transparent background
  EXPECT_EQ(Distance(frame->GetPixel32(270, 90), kGame), 0);
  EXPECT_EQ(Distance(frame->GetPixel32(270, 480), kGame), 0);
}

}  // namespace
}  // namespace platform
