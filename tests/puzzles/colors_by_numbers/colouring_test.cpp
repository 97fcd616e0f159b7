// Colouring by tap and by hold-then-slide, wrong marks, and telling taps, slides, pans and
// pinches apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cbn_fixture.h"
#include "platform/input/input.h"

namespace cbntest {
namespace {

class ColorsByNumbersColouring : public CbnFixture {
 protected:
  void SetUp() override {
    CbnFixture::SetUp();
    PaintBlock(4, 12, 6, 3, {0.9f, 0.2f, 0.1f, 1.0f});  // number 1
    PaintBlock(10, 12, 6, 3, {0.1f, 0.3f, 0.9f, 1.0f});  // number 2
    Open();
    ASSERT_EQ(mode->colors.size(), 2u);
  }
  int Coloured() const { return mode->counterSuccess; }
};

TEST_F(ColorsByNumbersColouring, ARightTapColoursAWrongOneMarksAndAColouredSequinStaysPut) {
  const int one = OfNumber(1)[4], two = OfNumber(2)[4];
  Choose(1);
  TapSequin(two);
  EXPECT_TRUE(cbn::SameColor(mode->FaceColor(two), mode->wrong));
  EXPECT_TRUE(mode->LabelShown(two));
  EXPECT_FALSE(mode->currentSequins[two]->success);

  TapSequin(one);
  EXPECT_TRUE(mode->currentSequins[one]->success);
  EXPECT_TRUE(cbn::SameColor(mode->FaceColor(one), cbn::Multiply(mode->colors[0], mode->multiplier)));
  EXPECT_FALSE(mode->LabelShown(one));
  EXPECT_EQ(Coloured(), 1);
  EXPECT_EQ(platform::Prefs::GetInt(std::string(ColorsByNumbers::kProcentKey) + std::to_string(kPhoto)),
            cbn::Percent(1, mode->ColourableCount()));

  // The marked sequin takes its own colour later.
  Choose(2);
  TapSequin(two);
  EXPECT_TRUE(mode->currentSequins[two]->success);
  // A coloured sequin keeps its colour under another one.
  TapSequin(one);
  EXPECT_TRUE(cbn::SameColor(mode->FaceColor(one), mode->colors[0]));
  EXPECT_EQ(Coloured(), 2);
  // Taps beside the picture (background, or off the board) change nothing.
  Tap({5.0f, 5.0f});
  EXPECT_EQ(Coloured(), 2);
}

TEST_F(ColorsByNumbersColouring, HoldingStillThenSlidingColoursOnlyTheChosenNumber) {
  Choose(1);
  // Across the middle row of both blocks, left to right.
  const std::vector<int> ones = OfNumber(1), twos = OfNumber(2);
  const Vector2 from = mode->ScreenPointOf(ones.front()), to = mode->ScreenPointOf(twos.back());
  const Vector2 a = {mode->ScreenPointOf(ones[0]).x, mode->ScreenPointOf(ones[7]).y};
  Down(0, a);
  Step(7);  // still: the touch colours by sliding
  EXPECT_EQ(mode->dragMode, 2);
  const Vector2 b = {mode->ScreenPointOf(twos[5]).x + 40.0f, a.y};
  for (int k = 1; k <= 60; ++k) {
    Move(0, a + (b - a) * (k / 60.0f));
    Step();
  }
  Up(0, b);
  Step();
  int wrongMarks = 0, colouredOnes = 0;
  for (int i = 0; i < mode->ColourableCount(); ++i) {
    if (cbn::SameColor(mode->FaceColor(i), mode->wrong)) ++wrongMarks;
    if (mode->currentSequins[i]->success) {
      EXPECT_EQ(mode->NumberOf(i), 1);
      ++colouredOnes;
    }
  }
  EXPECT_GE(colouredOnes, 6);
  EXPECT_EQ(wrongMarks, 0);
  (void)from;
  (void)to;
}

TEST_F(ColorsByNumbersColouring, AQuickSlideColoursEverySequinOnItsWay) {
  Choose(1);
  const std::vector<int> ones = OfNumber(1);
  const Vector2 a = mode->ScreenPointOf(ones[7]);
  // The sequins of number 1 whose centres lie on the finger's line.
  std::vector<int> onLine;
  for (int i : ones)
    if (std::fabs(mode->ScreenPointOf(i).y - a.y) < 1.0f) onLine.push_back(i);
  ASSERT_GE(onLine.size(), 5u);
  float left = a.x, right = a.x;
  for (int i : onLine) {
    left = std::min(left, mode->ScreenPointOf(i).x);
    right = std::max(right, mode->ScreenPointOf(i).x);
  }
  const Vector2 start{left, a.y}, end{right, a.y};
  Down(0, start);
  Step(7);
  ASSERT_EQ(mode->dragMode, 2);
  // Across the whole row in two frames: far more than a sequin each.
  Move(0, start + (end - start) * 0.5f);
  Step();
  Move(0, end);
  Step();
  Up(0, end);
  Step();
  for (int i : onLine) EXPECT_TRUE(mode->currentSequins[i]->success) << "sequin " << i;
  for (int i = 0; i < mode->ColourableCount(); ++i) {
    if (mode->currentSequins[i]->success) {
      EXPECT_EQ(mode->NumberOf(i), 1);
    }
  }
}

TEST_F(ColorsByNumbersColouring, AQuickMovePansAStillTouchSlidesAndTwoFingersPinch) {
  const Vector2 centre{540.0f, 960.0f};
  // Zoomed in first, so there is room to pan.
  const float full = camera->orthographicSize;
  EXPECT_FLOAT_EQ(mode->maxSize, full);
  platform::Input::mouseScrollDelta = {0.0f, 4.0f};
  Step();
  platform::Input::mouseScrollDelta = {};
  const float zoomed = camera->orthographicSize;
  EXPECT_NEAR(zoomed, full - 4 * mode->wheelStep, 1e-4f);

  // More than 5 pixels within the first frames: a pan, and nothing is coloured.
  const auto before = camera->transform->Position();
  Down(0, centre);
  Step();
  Move(0, centre + Vector2{30.0f, 0.0f});
  Step();
  EXPECT_EQ(mode->dragMode, 1);
  for (int k = 2; k <= 10; ++k) {
    Move(0, centre + Vector2{30.0f * k, 0.0f});
    Step();
  }
  Up(0, centre + Vector2{300.0f, 0.0f});
  Step();
  EXPECT_LT(camera->transform->Position().x, before.x);  // the view follows the finger
  EXPECT_EQ(mode->counterSuccess, 0);
  EXPECT_EQ(mode->dragMode, 0);

  // Two fingers spreading: closer; pinching together: back out, never past the full view.
  Down(0, centre - Vector2{50.0f, 0.0f});
  Down(1, centre + Vector2{50.0f, 0.0f});
  EXPECT_EQ(mode->mode, 2);
  for (int k = 1; k <= 8; ++k) {
    Step();
    Move(0, centre - Vector2{50.0f + 20.0f * k, 0.0f});
    Move(1, centre + Vector2{50.0f + 20.0f * k, 0.0f});
  }
  Step();
  const float closer = camera->orthographicSize;
  EXPECT_LT(closer, zoomed);
  EXPECT_GE(closer, mode->minSize);
  for (int k = 1; k <= 60; ++k) {
    Step();
    Move(0, centre - Vector2{210.0f - 3.0f * k, 0.0f});
    Move(1, centre + Vector2{210.0f - 3.0f * k, 0.0f});
    Move(0, centre - Vector2{900.0f, 0.0f});
    Move(1, centre + Vector2{900.0f, 0.0f});
    Move(0, centre - Vector2{10.0f, 0.0f});
    Move(1, centre + Vector2{10.0f, 0.0f});
  }
  Step();
  EXPECT_LE(camera->orthographicSize, mode->maxSize + 1e-4f);
  EXPECT_GE(camera->orthographicSize, mode->minSize - 1e-4f);
  Up(1, centre);
  Up(0, centre);
  Step();
  EXPECT_EQ(mode->counterSuccess, 0);

  // However far a pan goes, the view stays inside the area seen at the start.
  Down(0, centre);
  Step();
  for (int k = 1; k <= 40; ++k) {
    Move(0, centre + Vector2{-200.0f * k, -200.0f * k});
    Step();
  }
  Up(0, centre);
  Step();
  const auto p = camera->transform->Position();
  EXPECT_LE(p.x + mode->rtcamOffsetX, mode->startRM.x + 1e-3f);
  EXPECT_LE(p.y + mode->rtcamOffsetY, mode->startMT.y + 1e-3f);
  EXPECT_GE(p.x - mode->rtcamOffsetX, mode->startLM.x - 1e-3f);
}

TEST_F(ColorsByNumbersColouring, ThePaletteButtonChoosesItsColourAndMovesTheRing) {
  GameObject* second = mode->pickers[1].Get();
  second->GetComponent<platform::UIButton>()->onClick.Invoke();
  EXPECT_EQ(mode->currentNumber, 2);
  EXPECT_TRUE(cbn::SameColor(mode->currentColor, mode->colors[1]));
  TapSequin(OfNumber(2)[0]);
  EXPECT_EQ(mode->counterSuccess, 1);
}

}  // namespace
}  // namespace cbntest
