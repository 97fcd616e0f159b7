// The game's own promotion: each show type, the banner animations, and the configuration
// faults (no link, no video, a broken video) that keep it from ever showing.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_texture.h"
#include "platform/video/video_player.h"
#include "promo/custom_video_ads_controller.h"
#include "promo/sprite_animation.h"
#include "support/temp_dir.h"

namespace {

using platform::GameObject;
using promo::CustomVideoAdsController;
using promo::CVAC_ContentType;
using promo::CVAC_ShowType;

// Gives each test its own preference file and engine. Static switches are set on the way in and
// back on the way out, since they outlive the engine and would leak into the next test.
class PromoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opened before the engine is built and closed only after it is gone, so that no component
    // runs without its preferences.
    ASSERT_TRUE(platform::Prefs::Open(dir.Path() / "prefs.sqlite"));
    CustomVideoAdsController::qq = false;
    platform::VideoPlayer::syncToClock = true;  // the first frame waits for the decoder's verdict
    engine = std::make_unique<platform::Engine>();
    for (int i = 0; i < 3; ++i) frames.push_back(std::make_shared<platform::Texture2D>(4, 4));
  }
  void TearDown() override {
    engine.reset();
    platform::Prefs::Close();
    CustomVideoAdsController::qq = false;
    platform::VideoPlayer::syncToClock = false;
  }
  void Relaunch() {
    // Freed first, because assigning the new engine directly would construct it while the old one
    // still lives. The preference file stays open, so what it holds survives the relaunch.
    engine.reset();
    CustomVideoAdsController::qq = false;  // a new process
    engine = std::make_unique<platform::Engine>();
  }
  // A banner promotion, awake and started.
  CustomVideoAdsController* Make(CVAC_ShowType show, CVAC_ContentType content = CVAC_ContentType::StaticBanner,
                                 const char* url = "https://paillette.example/get") {
    GameObject* go = GameObject::Create("Promotion");
    // Kept inactive while the fields are filled in, so that the component does not wake half
    // configured; activation and the single step below wake and start it.
    go->SetActive(false);
    auto* c = go->AddComponent<CustomVideoAdsController>();
    c->showType = show;
    c->contentType = content;
    c->adContainer = GameObject::Create("Container");
    c->bannerTexture = GameObject::Create("Picture")->AddComponent<platform::UITexture>();
    c->linkButtonLabel = GameObject::Create("Link")->AddComponent<platform::UILabel>();
    c->linkButtonURL = url;
    c->bannerSprites = frames;
    configure(*c);
    go->SetActive(true);
    engine->Step(1.0f / 60.0f);
    return c;
  }
  bool ShowsAndCloses(CustomVideoAdsController* c) {
    c->ShowAd();
    bool shown = c->Showing();
    if (shown) c->CloseAd();
    return shown;
  }

  testsupport::TempDir dir;
  std::unique_ptr<platform::Engine> engine;
  std::vector<std::shared_ptr<platform::Texture2D>> frames;
  // Defaults to a lambda that does nothing, because Make calls it unconditionally and an empty
  // std::function would throw.
  std::function<void(CustomVideoAdsController&)> configure = [](CustomVideoAdsController&) {};
};

TEST_F(PromoTest, EachShowTypeShowsAsOftenAsItSays) {
  auto* none = Make(CVAC_ShowType::None);
  EXPECT_FALSE(ShowsAndCloses(none));

  auto* every = Make(CVAC_ShowType::EveryTime);
  EXPECT_TRUE(ShowsAndCloses(every));
  EXPECT_TRUE(ShowsAndCloses(every));
  EXPECT_EQ(every->linkButtonLabel->Text(), "DOWNLOAD");

  // Once per launch, all promotions together, until a run-time switch of content.
  auto* a = Make(CVAC_ShowType::OncePerLaunch);
  auto* b = Make(CVAC_ShowType::OncePerLaunch);
  EXPECT_TRUE(ShowsAndCloses(a));
  EXPECT_FALSE(ShowsAndCloses(a));
  EXPECT_FALSE(ShowsAndCloses(b));
  EXPECT_FALSE(ShowsAndCloses(every)) << "the launch's block holds every promotion";
  b->SetAnimatedBanner();
  EXPECT_TRUE(ShowsAndCloses(b));

  // Once at all: remembered across launches.
  Relaunch();
  auto* once = Make(CVAC_ShowType::OnceAtAll);
  EXPECT_FALSE(platform::Prefs::HasKey("CVAC_AdShown"));
  EXPECT_TRUE(ShowsAndCloses(once));
  EXPECT_EQ(platform::Prefs::GetInt("CVAC_AdShown"), 1);
  Relaunch();
  // The relaunch has cleared the static state, so this refusal has to come from the stored
  // preference.
  EXPECT_FALSE(ShowsAndCloses(Make(CVAC_ShowType::OnceAtAll)));
}

TEST_F(PromoTest, AnAnimatedBannerCyclesItsFramesAndAStillOneStays) {
  auto* animated = Make(CVAC_ShowType::EveryTime, CVAC_ContentType::AnimatedBanner);
  auto* anim = animated->bannerTexture->gameObject->GetComponent<promo::SpriteAnimation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->frameRate, 24);
  std::vector<int> seen;
  // At 24 frames a second each picture lasts two of these 1/48 s steps, so the half second covers
  // about twelve changes, more than the five entries compared below.
  for (int i = 0; i < 24; ++i) {
    engine->Step(1.0f / 48.0f);
    int index = -1;
    // Frames are told apart by pointer, not by content; -1 stands for a texture that is none of
    // them.
    for (int k = 0; k < 3; ++k)
      if (animated->bannerTexture->GetTexture() == frames[k]) index = k;
    if (seen.empty() || seen.back() != index) seen.push_back(index);
  }
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ((std::vector<int>(seen.begin(), seen.begin() + 5)), (std::vector<int>{1, 2, 0, 1, 2}));

  auto* still = Make(CVAC_ShowType::EveryTime, CVAC_ContentType::StaticBanner);
  for (int i = 0; i < 30; ++i) engine->Step(1.0f / 30.0f);
  EXPECT_EQ(still->bannerTexture->GetTexture(), frames[0]);

  // Backwards and not looping: it stops at the first frame's edge.
  promo::SpriteAnimation* back = GameObject::Create("Back")->AddComponent<promo::SpriteAnimation>();
  back->framesTexture2D = frames;
  back->frameRate = -10;
  back->loop = false;
  back->currentFrame = 2;
  for (int i = 0; i < 60; ++i) engine->Step(1.0f / 30.0f);
  // From frame 2 at ten frames a second the count goes 1, 0, -1 within about 0.3 s of the 2 s run.
  // It rests one before the first frame, so currentFrame is no valid index once the animation has
  // disabled itself.
  EXPECT_EQ(back->currentFrame, -1);
  EXPECT_FALSE(back->Enabled());
}

TEST_F(PromoTest, MissingPiecesAndABrokenVideoKeepItFromEverShowing) {
  platform::LogCapture log;
  EXPECT_FALSE(ShowsAndCloses(Make(CVAC_ShowType::EveryTime, CVAC_ContentType::StaticBanner, "")));
  EXPECT_TRUE(log.Contains("LinkButtonURL not set in Inspector!!!"));

  frames.clear();
  EXPECT_FALSE(ShowsAndCloses(Make(CVAC_ShowType::EveryTime)));
  EXPECT_TRUE(log.Contains("Banner sprites not set in Inspector!!!"));

  // A video whose clip is missing, one whose address is empty, and a file that is no video.
  std::ofstream(dir.File("broken.mp4")) << "this is not a video";
  // The clip is set and its file exists, so a check for a null clip cannot catch it; the fault
  // appears only when the content is read as video, yet it is reported with the same line as a
  // missing clip.
  auto broken = std::make_shared<platform::VideoClip>();
  broken->path = "broken";
  broken->file = dir.File("broken.mp4");
  struct Case {
    const char* name;
    int source;
    std::shared_ptr<platform::VideoClip> clip;
    const char* line;
  };
  for (const Case& c : {Case{"no clip", 0, nullptr, "VideoClip not set in Inspector!!!"},
                        Case{"no address", 1, nullptr, "VideoURL not set in Inspector!!!"},
                        Case{"broken file", 0, broken, "VideoClip not set in Inspector!!!"}}) {
    SCOPED_TRACE(c.name);
    // The first and third cases expect the same line, so a leftover from the first would let the
    // third pass unearned.
    log.Clear();
    // The hook refers to this pass's case, so it must not be called after the pass ends.
    configure = [&](CustomVideoAdsController& p) {
      p.videoSource = c.source;
      p.videoClip = c.clip;
      p.videoPlayer = p.gameObject->AddComponent<platform::VideoPlayer>();
    };
    auto* video = Make(CVAC_ShowType::EveryTime, CVAC_ContentType::Video);
    // The verdict arrives at no fixed frame, so the loop stops once canShowAd drops and gives up
    // after 200 steps.
    for (int i = 0; i < 200 && video->canShowAd; ++i) engine->Step(1.0f / 60.0f);  // the worker's verdict
    EXPECT_FALSE(video->canShowAd);
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_FALSE(ShowsAndCloses(video));
  }
}

}  // namespace
