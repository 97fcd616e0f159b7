// The hint stock, the highlight and its clock, the offer of hints for a video, and a running
// hint carried over a scene change.
#include <gtest/gtest.h>

#include "cbn_fixture.h"

namespace cbntest {
namespace {

// The picture holds two colours, number 1 on 3 x 2 cells and number 2 on 2 x 2. Each test calls
// Open itself, so that it can store preferences before the mode reads them.
class ColorsByNumbersHintsTest : public CbnFixture {
 protected:
  void SetUp() override {
    CbnFixture::SetUp();
    PaintBlock(4, 12, 3, 2, {0.9f, 0.2f, 0.1f, 1.0f});
    PaintBlock(7, 12, 2, 2, {0.1f, 0.3f, 0.9f, 1.0f});
  }
  // A highlighted sequin wears either of two hint colours, so both count as lit.
  bool Lit(int i) const {
    return cbn::SameColor(mode->FaceColor(i), mode->hintColor) || cbn::SameColor(mode->FaceColor(i), mode->hintColorDark);
  }
};

TEST(ColorsByNumbersCountdown, WholeMinutesAndTwoDigitSeconds) {
  // Seconds are cut, not rounded, so 9.5 reads as nine; a negative time reads as zero.
  EXPECT_EQ(ColorsByNumbersHints::CountdownText(9.5f), "0:09");
  EXPECT_EQ(ColorsByNumbersHints::CountdownText(65.0f), "1:05");
  EXPECT_EQ(ColorsByNumbersHints::CountdownText(-1.0f), "0:00");
}

TEST_F(ColorsByNumbersHintsTest, TheStockStartsAtTwoAndAHintLightsTheChosenNumberForItsTime) {
  Open();
  EXPECT_EQ(hints->hintCount, 2);
  EXPECT_EQ(platform::Prefs::GetInt(ColorsByNumbersHints::kHintCountKey), 2);
  EXPECT_TRUE(hintButton->raycastTarget);

  Choose(1);
  const int coloured = OfNumber(1)[0];
  // Coloured before the hint is taken, so this sequin has to stay out of the highlight.
  TapSequin(coloured);
  hints->TakeHint();
  EXPECT_TRUE(hints->active);
  EXPECT_EQ(hints->hintCount, 1);
  // One hint is left, yet the button is off while another is running.
  EXPECT_FALSE(hintButton->raycastTarget);
  for (int i : OfNumber(1)) {
    EXPECT_EQ(Lit(i), i != coloured) << i;
    EXPECT_TRUE(cbn::SameColor(mode->LabelColor(i), mode->colors[0]));
  }
  // Another palette colour moves the highlight.
  mode->pickers[1]->GetComponent<platform::UIButton>()->onClick.Invoke();
  for (int i : OfNumber(1)) EXPECT_FALSE(Lit(i));
  for (int i : OfNumber(2)) EXPECT_TRUE(Lit(i));
  // A lit sequin coloured keeps its colour when the hint ends.
  const int lit = OfNumber(2)[0];
  TapSequin(lit);
  EXPECT_TRUE(cbn::SameColor(mode->FaceColor(lit), mode->colors[1]));
  // The fixture's hint lasts 20 s. At 60 steps a second, the two steps of the tap and these 1140
  // make about 19.03 s, so it is still on; 70 more pass 20 s and end it.
  Step(60 * 19);
  EXPECT_TRUE(hints->active);
  Step(70);
  EXPECT_FALSE(hints->active);
  EXPECT_EQ(platform::Prefs::GetInt(ColorsByNumbersHints::kHintActiveKey), 0);
  for (int i = 0; i < mode->ColourableCount(); ++i) {
    EXPECT_FALSE(Lit(i));
    EXPECT_TRUE(cbn::SameColor(mode->LabelColor(i), mode->numberColor));
  }
  EXPECT_TRUE(cbn::SameColor(mode->FaceColor(lit), mode->colors[1]));

  // The last hint: afterwards the button stays off.
  hints->TakeHint();
  EXPECT_EQ(hints->hintCount, 0);
  Step(60 * 21);
  EXPECT_FALSE(hints->active);
  EXPECT_FALSE(hintButton->raycastTarget);
  hints->TakeHint();
  EXPECT_FALSE(hints->active);
}

TEST_F(ColorsByNumbersHintsTest, TheColourBlindAidMarksEachNumberOnThePaletteAndInTheHint) {
  Open();
  // Child 3 is the Pattern object, after Label, Frame and Done in the fixture's template, so the
  // order there matters. The lambda reads mode at each call, which lets it work on the new mode
  // after the second Open.
  auto pattern = [&](int k) { return mode->pickers[k]->transform.GetChild(3)->gameObject; };
  EXPECT_FALSE(pattern(0)->ActiveSelf());
  mode->SetPatterns(true);
  EXPECT_EQ(platform::Prefs::GetInt(ColorsByNumbers::kPatternsKey), 1);
  ASSERT_TRUE(pattern(0)->ActiveSelf());
  EXPECT_EQ(pattern(0)->GetComponent<platform::UILabel>()->Text(), ColorsByNumbers::PatternOf(1));
  EXPECT_EQ(pattern(1)->GetComponent<platform::UILabel>()->Text(), ColorsByNumbers::PatternOf(2));
  EXPECT_STRNE(ColorsByNumbers::PatternOf(1), ColorsByNumbers::PatternOf(2));
  Choose(2);
  hints->TakeHint();
  const int two = OfNumber(2)[0], one = OfNumber(1)[0];
  EXPECT_EQ(mode->LabelText(two), std::string("2") + ColorsByNumbers::PatternOf(2));
  EXPECT_EQ(mode->LabelText(one), "1");
  Step(60 * 21);
  EXPECT_EQ(mode->LabelText(two), "2");
  // Remembered for the next picture.
  Leave();
  Open();
  EXPECT_TRUE(mode->Patterns());
  EXPECT_TRUE(pattern(1)->ActiveSelf());
}

TEST_F(ColorsByNumbersHintsTest, AWatchedVideoGivesTwoUpToTheCeilingAndAClosedOneNothing) {
  MakeStore([](economy::RewardedVideoController& s) {
    s.noLockItems = true;
    s.lockItems.clear();
  });
  struct Case {
    int stock, after;
    bool offerStays;
  } cases[] = {{5, 7, true}, {98, 99, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stock);
    // Stored before Open, so that the new mode starts from it. The second case would reach 100
    // from 98, so it is held at 99, and there the offer is withdrawn.
    platform::Prefs::SetInt(ColorsByNumbersHints::kHintCountKey, c.stock);
    Open();
    hints->AdDialogYes();
    Step();
    ads->Watch();
    Step(3);
    EXPECT_EQ(hints->hintCount, c.after);
    EXPECT_EQ(platform::Prefs::GetInt(ColorsByNumbersHints::kHintCountKey), c.after);
    EXPECT_EQ(hints->canShowHintForAd, c.offerStays);
    Leave();
  }
  // At the ceiling the offer never shows.
  Open();
  // The last case left 99 in the preferences, so this Open starts at the ceiling; the 40 s below
  // are well past the 30 s wait of an ordinary offer.
  EXPECT_FALSE(hints->canShowHintForAd);
  Step(60 * 40);
  EXPECT_FALSE(offer->ActiveSelf());
  Leave();

  platform::Prefs::SetInt(ColorsByNumbersHints::kHintCountKey, 3);
  Open();
  hints->AdDialogYes();
  Step();
  ads->CloseEarly();
  Step(3);
  EXPECT_EQ(hints->hintCount, 3);
}

TEST_F(ColorsByNumbersHintsTest, TheOfferComesAfterItsWaitAndTheWaitResumesAfterLeaving) {
  Open();
  Step(60 * 20);
  EXPECT_FALSE(offer->ActiveSelf());
  Leave();
  // 20 s waited of 30: ten more after coming back.
  EXPECT_NEAR(platform::Prefs::GetFloat(ColorsByNumbersHints::kHint4AdTimeDifferenceKey), 20.0f, 0.1f);
  Open();
  // With the earlier 20 s this makes 29 s, and the next two seconds 31 s, so the offer appears
  // between the checks. Its 10 s on show are over after the last 11 s.
  Step(60 * 9);
  EXPECT_FALSE(offer->ActiveSelf());
  Step(60 * 2);
  EXPECT_TRUE(offer->ActiveSelf());
  EXPECT_TRUE(hints->HintForAdShow);
  EXPECT_FLOAT_EQ(platform::Prefs::GetFloat(ColorsByNumbersHints::kHint4AdTimeDifferenceKey), -1.0f);
  Step(60 * 11);
  EXPECT_FALSE(hints->HintForAdShow);
}

TEST_F(ColorsByNumbersHintsTest, ARunningHintCarriesOnAfterASceneChangeWithItsRemainingTime) {
  Open();
  Choose(2);
  hints->TakeHint();
  Step(60 * 5);
  Leave();
  EXPECT_EQ(platform::Prefs::GetInt(ColorsByNumbersHints::kHintActiveKey), 1);
  const float left = platform::Prefs::GetFloat(ColorsByNumbersHints::kHintTimerValueKey);
  EXPECT_NEAR(left, 15.0f, 0.1f);

  // Back with the same number chosen: lit again, and the clock goes on from where it was.
  platform::Prefs::SetInt(ColorsByNumbersHints::kHintCountKey, 1);
  Open();
  mode->pickers[1]->GetComponent<platform::UIButton>()->onClick.Invoke();
  EXPECT_TRUE(hints->active);
  // The hint was paid for before the scene change, so resuming it takes nothing from the stock.
  EXPECT_EQ(hints->hintCount, 1);
  for (int i : OfNumber(2)) EXPECT_TRUE(Lit(i));
  EXPECT_NEAR(hints->timer.currentHintTimer, left, 0.05f);
  // About 15 s are left: 14 s keep the hint lit and another 1.5 s use up the rest.
  Step(60 * 14);
  EXPECT_TRUE(hints->active);
  Step(90);
  EXPECT_FALSE(hints->active);
}

}  // namespace
}  // namespace cbntest
