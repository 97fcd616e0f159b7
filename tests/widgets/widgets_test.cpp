// The small interface widgets: the one-time badge and pulses and their flags, the sprite cycler,
// the two-stage scale, the press bounce, the endless pulse, and particles that move on while the
// game is paused.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "platform/resources/sprite.h"
#include "platform/store/prefs.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_sprite.h"
#include "support/temp_dir.h"
#include "widgets/change_sprite.h"
#include "widgets/particle_no_time_scale.h"
#include "widgets/single_time.h"
#include "widgets/tween_alpha_reverser.h"
#include "widgets/tween_button.h"
#include "widgets/tween_scale_animation.h"

namespace {

using platform::GameObject;
using platform::Prefs;

// Gives each test its own preference store in a temporary directory and its own engine. The
// fixture's members outlive TearDown, so the store is closed before its directory goes.
class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body but still run TearDown, where resetting
    // the empty engine pointer does nothing.
    ASSERT_TRUE(Prefs::Open(dir.Path() / "prefs.sqlite"));
    engine = std::make_unique<platform::Engine>();
  }
  void TearDown() override {
    // The engine goes while the store is still open, so objects destroyed with it can still reach
    // Prefs.
    engine.reset();
    // The scale is static and outlives the engine. The zero set by the pause test would otherwise
    // carry over into the next test in the same process.
    platform::Time::timeScale = 1.0f;
    Prefs::Close();
  }
  // Steps the engine n times by a fixed dt, so a test's time is a frame count: Frames(30) is half
  // a second at the default step.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine->Step(dt);
  }
  testsupport::TempDir dir;
  std::unique_ptr<platform::Engine> engine;
};

TEST_F(WidgetsTest, ANewBadgeGoesAtItsFirstUseAndNeverComesBack) {
  GameObject* badge = GameObject::Create("New");
  // The object stays inactive until prefPrefix is set, so the prefix is in place when the badge
  // becomes active.
  badge->SetActive(false);
  badge->AddComponent<widgets::NewBannerSingleTime>()->prefPrefix = "Couple";
  badge->SetActive(true);
  Frames(1);
  platform::Ref<GameObject> ref = badge;
  ASSERT_TRUE(ref);
  // Showing the badge stores nothing. The key, prefix first, appears through RemoveBanner.
  EXPECT_FALSE(Prefs::HasKey("CoupleSingleTimeNewBanner"));
  badge->GetComponent<widgets::NewBannerSingleTime>()->RemoveBanner();
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Prefs::GetInt("CoupleSingleTimeNewBanner"), 1);

  // The next screen's copy of the badge goes at once.
  GameObject* again = GameObject::Create("New");
  again->SetActive(false);
  again->AddComponent<widgets::NewBannerSingleTime>()->prefPrefix = "Couple";
  again->SetActive(true);
  ref = again;
  Frames(1);
  EXPECT_FALSE(ref);

  // The pulses of SingleTimeAnimations: on until removed, off ever after.
  auto makePulse = [&] {
    GameObject* glow = GameObject::Create("Glow");
    glow->AddComponent<platform::UISprite>();
    auto* pulse = glow->AddComponent<widgets::TweenAlphaReverser>();
    GameObject* holder = GameObject::Create("Pulses");
    holder->SetActive(false);
    // The list is filled while the holder is inactive, so the pulse is already in tas when the
    // holder wakes.
    holder->AddComponent<widgets::SingleTimeAnimations>()->tas.push_back(pulse);
    holder->SetActive(true);
    return holder->GetComponent<widgets::SingleTimeAnimations>();
  };
  auto* first = makePulse();
  Frames(2);
  EXPECT_TRUE(first->tas[0]->Enabled());
  first->RemoveAnimation();
  EXPECT_EQ(Prefs::GetInt(widgets::SingleTimeAnimations::kKey), 1);
  // The second pulse and holder are new objects. What they share with the first pair is the stored
  // key, so the disabled state must come from there.
  auto* second = makePulse();
  Frames(2);
  EXPECT_FALSE(second->tas[0]->Enabled());
}

TEST_F(WidgetsTest, TheSpriteCyclerShowsTheNextSpriteEachTime) {
  auto* sprite = GameObject::Create("Button")->AddComponent<platform::UISprite>();
  auto* change = sprite->gameObject->AddComponent<widgets::ChangeSprite>();
  change->btn = sprite;
  for (int i = 0; i < 3; ++i) change->sprites.push_back(std::make_shared<platform::Sprite>());
  std::vector<int> order;
  // Four calls over three sprites also cover the wrap: the first call moves on to index 1, and the
  // third returns to 0.
  for (int i = 0; i < 4; ++i) {
    change->Change();
    for (int k = 0; k < 3; ++k)
      if (sprite->GetSprite() == change->sprites[k]) order.push_back(k);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(WidgetsTest, TheScaleAnimationShrinksTo70PercentAndBackIn02Seconds) {
  GameObject* go = GameObject::Create("Button");
  go->AddComponent<platform::UISprite>();
  auto* anim = go->AddComponent<widgets::TweenScaleAnimation>();
  int finished = 0;
  anim->OnFinished.Add([&] { ++finished; });
  Frames(1);
  anim->PlayForward();
  Frames(6, 1.0f / 60.0f);  // 0.1 s
  EXPECT_NEAR(go->transform.LocalScale().x, 0.7f, 0.02f);
  EXPECT_FLOAT_EQ(go->transform.LocalScale().z, 1.0f);
  // Thirteen frames make about 0.217 s, just past the 0.2 s of both stages. OnFinished is expected
  // once for the whole run, not once per stage.
  Frames(7, 1.0f / 60.0f);
  EXPECT_NEAR(go->transform.LocalScale().x, 1.0f, 0.001f);
  EXPECT_EQ(finished, 1);

  // The press bounce does the same on a press of its button, then switches its objects.
  GameObject* bounce = GameObject::Create("Bounce");
  bounce->AddComponent<platform::UISprite>();
  auto* button = bounce->AddComponent<platform::UIButton>();
  auto* tb = bounce->AddComponent<widgets::TweenButton>();
  tb->midleSize = 0.8f;
  tb->speed = 0.1f;
  GameObject* shown = GameObject::Create("Shown");
  shown->SetActive(false);
  tb->setActiveStateOnFinished.push_back(shown);
  Frames(1);
  // Raises the press event directly, so no pointer input has to be simulated.
  button->onPress.Invoke(true);
  Frames(6);
  EXPECT_NEAR(bounce->transform.LocalScale().x, 0.8f, 0.02f);
  Frames(8);
  EXPECT_NEAR(bounce->transform.LocalScale().x, 1.0f, 0.001f);
  EXPECT_TRUE(shown->ActiveSelf());
}

TEST_F(WidgetsTest, ThePulseAlternatesForEverAndParticlesMoveWhilePaused) {
  GameObject* glow = GameObject::Create("Glow");
  auto* sprite = glow->AddComponent<platform::UISprite>();
  auto* pulse = glow->AddComponent<widgets::TweenAlphaReverser>();
  pulse->duration = 0.5f;
  // With this delay and a 0.5 s duration, rises begin at 0.25, 1.25 and 2.25 s and falls at 0.75,
  // 1.75 and 2.75 s. The expected counts match these starts: at 0.67 s forward is already 1 while
  // the alpha is still climbing.
  pulse->delay = 0.25f;
  int forward = 0, reverse = 0;
  pulse->OnFinishedForward.Add([&] { ++forward; });
  pulse->OnFinishedReverse.Add([&] { ++reverse; });
  Frames(10);
  EXPECT_EQ(forward, 0) << "the first phase waits for the delay";
  Frames(30);  // 0.67 s: most of the way up
  EXPECT_EQ(forward, 1);
  EXPECT_EQ(reverse, 0);
  EXPECT_GT(sprite->Alpha(), 0.7f);
  Frames(30);  // 1.17 s: on the way down again
  EXPECT_EQ(reverse, 1);
  EXPECT_LT(sprite->Alpha(), 0.3f);
  // 190 frames in all. The fourth rise would begin at 3.25 s, so both counts stand at 3.
  Frames(60 * 2);  // 3.17 s
  EXPECT_EQ(forward, 3);
  EXPECT_EQ(reverse, 3);

  GameObject* fx = GameObject::Create("Sparkles");
  auto* ps = fx->AddComponent<platform::ParticleSystem>();
  fx->AddComponent<widgets::ParticleNoTimeScale>();
  EXPECT_EQ(ps->sortingOrder, 1);
  ps->Play();
  Frames(2);
  platform::Time::timeScale = 0.0f;
  float before = ps->Time();
  // Thirty steps of 1/60 s at scale zero: scaled time stands still, so the 0.5 s must come from
  // unscaled time.
  Frames(30);
  EXPECT_NEAR(ps->Time() - before, 0.5f, 0.02f) << "half a second of real time while paused";
}

}  // namespace
