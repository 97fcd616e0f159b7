#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/animation_curve.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_color.h"
#include "platform/ui/tween_fill.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_rotation.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_sprite.h"
#include "ui_fixture.h"

namespace platform::uitest {
namespace {

TEST(UIAnimationCurve, HermiteKeysAndWrapModes) {
  AnimationCurve linear = AnimationCurve::Linear();
  AnimationCurve ease = AnimationCurve::EaseInOut();
  struct Case {
    float t, linear, ease;
  };
  for (Case c : {Case{0.0f, 0.0f, 0.0f}, Case{0.25f, 0.25f, 0.15625f}, Case{0.5f, 0.5f, 0.5f},
                 Case{1.0f, 1.0f, 1.0f}, Case{-1.0f, 0.0f, 0.0f}, Case{2.0f, 1.0f, 1.0f}}) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(linear.Evaluate(c.t), c.linear, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(c.t), c.ease, 1e-5f);
  }
  // The fader's out-and-back curve returns to its start.
  AnimationCurve pingPong{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
  EXPECT_NEAR(pingPong.Evaluate(0.5f), 1.0f, 1e-6f);
  EXPECT_NEAR(pingPong.Evaluate(0.25f), 0.5f, 1e-6f);
  EXPECT_NEAR(pingPong.Evaluate(1.0f), 0.0f, 1e-6f);
  // Tangents bend the segment: a steep start overshoots the straight line early on.
  AnimationCurve steep{{0, 0, 0, 3}, {1, 1, 0, 0}};
  EXPECT_GT(steep.Evaluate(0.2f), 0.3f);
  // Infinite tangents hold the left key (a step).
  AnimationCurve step{{0, 2, 0, INFINITY}, {1, 5, 0, 0}};
  EXPECT_EQ(step.Evaluate(0.99f), 2.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);

  AnimationCurve wrapped = AnimationCurve::Linear();
  wrapped.postWrapMode = CurveWrap::Loop;
  EXPECT_NEAR(wrapped.Evaluate(1.25f), 0.25f, 1e-5f);
  wrapped.postWrapMode = CurveWrap::PingPong;
  EXPECT_NEAR(wrapped.Evaluate(1.25f), 0.75f, 1e-5f);
  wrapped.preWrapMode = CurveWrap::Loop;
  EXPECT_NEAR(wrapped.Evaluate(-0.25f), 0.75f, 1e-5f);

  // Keys stay sorted whatever the insertion order; a key at an existing time replaces it.
  AnimationCurve built;
  built.AddKey(1, 10);
  built.AddKey(0, 0);
  built.AddKey(1, 20);
  ASSERT_EQ(built.Length(), 2);
  EXPECT_EQ(built.Keys()[1].value, 20.0f);
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
}

class UITween : public UIFixture {
 protected:
  Widget* widget = Make("Faded", nullptr, {0, 0}, {100, 100});
};

TEST_F(UITween, RunsForItsDurationAndFinishesOnce) {
  int finished = 0;
  auto* tween = TweenAlpha::Begin(widget->gameObject, 1.0f, 0.0f);
  tween->onFinished.Add([&] { ++finished; });
  Step(30);
  EXPECT_NEAR(widget->Alpha(), 0.5f, 0.02f);
  EXPECT_TRUE(tween->IsPlaying());
  Step(29);
  EXPECT_GT(widget->Alpha(), 0.0f);
  EXPECT_EQ(finished, 0);
  Step(1);  // the 60th frame of 1/60 s ends it
  EXPECT_EQ(widget->Alpha(), 0.0f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(tween->IsPlaying());
  Step(30);
  EXPECT_EQ(finished, 1);
}

TEST_F(UITween, PausedTimeStopsTweensUnlessTheyIgnoreTimeScale) {
  Widget* other = Make("Other", nullptr, {0, 0}, {10, 10});
  auto* scaled = TweenAlpha::Begin(widget->gameObject, 1.0f, 0.0f);
  auto* real = TweenAlpha::Begin(other->gameObject, 1.0f, 0.0f);
  real->ignoreTimeScale = true;
  Time::timeScale = 0.0f;
  Step(30);
  EXPECT_EQ(widget->Alpha(), 1.0f);
  EXPECT_NEAR(other->Alpha(), 0.5f, 0.02f);
  Time::timeScale = 1.0f;
  Step(30);
  EXPECT_NEAR(widget->Alpha(), 0.5f, 0.02f);
  EXPECT_FALSE(real->IsPlaying());
  EXPECT_TRUE(scaled->IsPlaying());
}

TEST_F(UITween, DelayPingPongLoopAndReverse) {
  auto* pos = TweenPosition::Begin(widget->gameObject, 1.0f, {100, 0, 0});
  pos->delay = 0.5f;
  Step(29);
  EXPECT_EQ(widget->transform->LocalPosition().x, 0.0f);  // still waiting
  Step(31);
  EXPECT_NEAR(widget->transform->LocalPosition().x, 50.0f, 2.0f);

  pos->style = TweenStyle::PingPong;
  Step(45);  // 0.5 s to the end, then 0.25 s back
  EXPECT_NEAR(widget->transform->LocalPosition().x, 75.0f, 2.0f);
  EXPECT_FALSE(pos->IsPlayingForward());
  Step(60);
  EXPECT_NEAR(widget->transform->LocalPosition().x, 25.0f, 2.0f);
  EXPECT_TRUE(pos->IsPlayingForward());
  EXPECT_TRUE(pos->IsPlaying());  // ping-pong never finishes

  pos->style = TweenStyle::Loop;
  pos->ResetToBeginning();
  pos->delay = 0.0f;
  Step(90);
  EXPECT_NEAR(widget->transform->LocalPosition().x, 50.0f, 2.0f);  // 1.5 s into a 1 s loop

  // Reverse from the end back to `from`, finishing at the start.
  auto* scale = TweenScale::Begin(widget->gameObject, 0.5f, {2, 2, 1});
  int finished = 0;
  scale->onFinished.Add([&] { ++finished; });
  Step(30);
  EXPECT_EQ(widget->transform->LocalScale(), Vector3(2, 2, 1));
  scale->PlayReverse();
  Step(15);
  EXPECT_NEAR(widget->transform->LocalScale().x, 1.5f, 0.05f);
  Step(15);
  EXPECT_EQ(widget->transform->LocalScale(), Vector3(1, 1, 1));
  EXPECT_EQ(finished, 2);
}

TEST_F(UITween, TwoStageBounceAndFadeInHoldOut) {
  // A press bounce: 1 -> 0.7 -> 1, each half 0.1 s, chained through the first finish.
  GameObject* button = widget->gameObject;
  int done = 0;
  auto* first = TweenScale::Begin(button, 0.1f, {0.7f, 0.7f, 1});
  first->AddOnFinishedOnce([&] {
    auto* second = TweenScale::Begin(button, 0.1f, {1, 1, 1});
    second->AddOnFinishedOnce([&] { ++done; });
  });
  Step(6);
  EXPECT_NEAR(button->transform.LocalScale().x, 0.7f, 1e-4f);
  Step(3);
  EXPECT_NEAR(button->transform.LocalScale().x, 0.85f, 0.02f);
  EXPECT_EQ(button->transform.LocalScale().z, 1.0f);
  Step(3);
  EXPECT_NEAR(button->transform.LocalScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(done, 1);
  Step(20);
  EXPECT_EQ(done, 1);  // the once-callbacks went with their run

  // A fade in over 0.5 s, a 1 s wait, a fade out over 0.5 s: the second stage is the same
  // tween started again with a delay.
  auto* panel = Make("Dialog", nullptr, {0, 0}, {10, 10})->gameObject->AddComponent<UIPanel>();
  panel->SetAlpha(0.0f);
  auto* in = TweenAlpha::Begin(panel->gameObject, 0.5f, 1.0f);
  in->AddOnFinishedOnce([panel] {
    auto* out = TweenAlpha::Begin(panel->gameObject, 0.5f, 0.0f);
    out->delay = 1.0f;
  });
  Step(30);
  EXPECT_EQ(panel->Alpha(), 1.0f);
  Step(60);
  EXPECT_EQ(panel->Alpha(), 1.0f);
  Step(15);
  EXPECT_NEAR(panel->Alpha(), 0.5f, 0.04f);
  Step(15);
  EXPECT_EQ(panel->Alpha(), 0.0f);

  // The fader's out-and-back curve fades 1 -> 0 -> 1 in one run.
  auto* fader = TweenAlpha::Begin(panel->gameObject, 1.0f, 0.0f);
  fader->from = 1.0f;
  fader->animationCurve = AnimationCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
  fader->ResetToBeginning();
  Step(30);
  EXPECT_NEAR(panel->Alpha(), 0.0f, 0.01f);
  Step(30);
  EXPECT_NEAR(panel->Alpha(), 1.0f, 1e-4f);
}

TEST_F(UITween, OtherTargetsAndZeroDuration) {
  auto* sprite = Make<UISprite>("Fill", nullptr, {0, 0}, {100, 100});
  sprite->SetType(SpriteType::Filled);
  TweenFill::Begin(sprite->gameObject, 1.0f, 0.0f);
  TweenColor::Begin(sprite->gameObject, 1.0f, Color(1, 0, 0, 1));
  TweenRotation::Begin(sprite->gameObject, 1.0f, {0, 0, 90});
  Step(30);
  EXPECT_NEAR(sprite->FillAmount(), 0.5f, 0.02f);
  EXPECT_NEAR(sprite->GetColor().g, 0.5f, 0.02f);
  EXPECT_NEAR(sprite->transform->LocalEulerAngles().z, 45.0f, 1.0f);

  // Zero duration shows the end value at once and finishes on the next frame.
  int finished = 0;
  auto* snap = TweenAlpha::Begin(widget->gameObject, 0.0f, 0.25f);
  snap->onFinished.Add([&] { ++finished; });
  EXPECT_EQ(widget->Alpha(), 0.25f);
  Step();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(TweenAlpha::Begin(nullptr, 1.0f, 0.0f), nullptr);
}

}  // namespace
}  // namespace platform::uitest
