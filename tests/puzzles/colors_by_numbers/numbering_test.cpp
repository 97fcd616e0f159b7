// Sampling the picture at every sequin and numbering its colours.
#include <gtest/gtest.h>

#include "cbn_fixture.h"
#include "puzzles/colors_by_numbers/color_numbering.h"

namespace cbntest {
namespace {

TEST(ColorsByNumbersRules, RoundingBackgroundAndPercent) {
  struct Case {
    float in, out;
  } rounding[] = {{0.25f, 0.2f}, {0.96f, 1.0f}, {0.75f, 0.8f}, {0.04f, 0.0f}, {0.349f, 0.3f}, {0.61f, 0.6f}};
  for (const auto& c : rounding) {
    SCOPED_TRACE(c.in);
    EXPECT_FLOAT_EQ(cbn::RoundColor({c.in, c.in, c.in, 0.7f}).r, c.out);
    EXPECT_FLOAT_EQ(cbn::RoundColor({c.in, c.in, c.in, 0.7f}).a, 0.7f);  // alpha untouched
  }
  EXPECT_TRUE(cbn::IsBackground(cbn::RoundColor({0.96f, 0.97f, 0.99f, 1.0f})));
  EXPECT_FALSE(cbn::IsBackground(cbn::RoundColor({0.96f, 0.94f, 0.9f, 1.0f})));  // 0.9 is a colour
  EXPECT_EQ(cbn::Percent(37, 200), 18);
  EXPECT_EQ(cbn::Percent(200, 200), 100);
  EXPECT_EQ(cbn::Percent(0, 0), 0);
  // Readable numbers: dark ink on light colours, light ink on dark ones.
  EXPECT_EQ(cbn::ContrastInk({1.0f, 0.9f, 0.2f, 1.0f}).r, 0.0f);
  EXPECT_EQ(cbn::ContrastInk({0.1f, 0.1f, 0.4f, 1.0f}).r, 1.0f);
}

using ColorsByNumbersNumbering = CbnFixture;

TEST_F(ColorsByNumbersNumbering, ColoursGetNumbersInFirstMetOrderAndShadesShareOne) {
  // Board order: the first layer row by row from the bottom, then the second layer.
  PaintBlock(2, 2, 3, 2, {0.61f, 0.12f, 0.18f, 1.0f});   // number 1
  PaintBlock(8, 2, 2, 2, {0.2f, 0.4f, 0.8f, 1.0f});      // number 2
  PaintBlock(2, 10, 3, 1, {0.58f, 0.14f, 0.21f, 1.0f});  // rounds to number 1's colour
  PaintBlock(12, 2, 2, 2, {0.97f, 0.96f, 0.99f, 1.0f});  // nearly white: background
  Paint(1, 15, 20, {0.1f, 0.9f, 0.1f, 1.0f});            // one sequin of the second layer only
  Open();

  ASSERT_EQ(mode->colors.size(), 3u);
  EXPECT_TRUE(cbn::SameColor(mode->colors[0], {0.6f, 0.1f, 0.2f, 1.0f}));
  EXPECT_TRUE(cbn::SameColor(mode->colors[1], {0.2f, 0.4f, 0.8f, 1.0f}));
  EXPECT_TRUE(cbn::SameColor(mode->colors[2], {0.1f, 0.9f, 0.1f, 1.0f}));
  EXPECT_EQ(mode->ColourableCount(), 2 * (6 + 4 + 3) + 1);
  EXPECT_EQ(OfNumber(1).size(), 18u);
  EXPECT_EQ(OfNumber(2).size(), 8u);
  EXPECT_EQ(OfNumber(3).size(), 1u);
  EXPECT_EQ(mode->countNumbers, (std::vector<int>{18, 8, 1}));
  // The palette lists the numbers in that order, the first one chosen.
  ASSERT_EQ(mode->pickers.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    auto* item = mode->pickers[k]->GetComponent<shell::Item>();
    EXPECT_EQ(item->indexColor, k + 1);
    EXPECT_EQ(mode->pickers[k]->transform.GetChild(0)->gameObject->GetComponent<platform::UILabel>()->Text(),
              std::to_string(k + 1));
  }
  EXPECT_TRUE(mode->pickers[0]->transform.GetChild(1)->gameObject->ActiveSelf());
  EXPECT_FALSE(mode->pickers[1]->transform.GetChild(1)->gameObject->ActiveSelf());
  EXPECT_EQ(mode->currentNumber, 1);

  // Every colourable sequin shows the neutral face and its number; the rest are background.
  int background = 0;
  for (GameObject* s : [&] {
         std::vector<GameObject*> all;
         for (auto* t : board::Segmenting::I->def->transform.Children()) all.push_back(t->gameObject);
         return all;
       }())
    background += s->GetComponent<board::Sequin>()->isBackground ? 1 : 0;
  EXPECT_EQ(background, static_cast<int>(board::Segmenting::I->def->transform.ChildCount()) - mode->ColourableCount());
  for (int i = 0; i < mode->ColourableCount(); ++i) {
    EXPECT_TRUE(cbn::SameColor(mode->FaceColor(i), mode->defaultColor));
    EXPECT_TRUE(mode->LabelShown(i));
  }
  // The neutral faces show on the board: the side-1 faces read their colours from a small
  // picture of one pixel per sequin.
  auto tex = board::Segmenting::I->mat1->GetTexture("_SecondTex");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->filterMode, platform::FilterMode::Point);
}

TEST_F(ColorsByNumbersNumbering, AMissingPictureLeavesNothingToColourAndSaysSo) {
  platform::Prefs::SetInt(ColorsByNumbers::kIndexKey, 999);  // no such resource
  platform::LogCapture log;
  GameObject* camObject = GameObject::Create("Main Camera");
  camera = camObject->AddComponent<platform::Camera>();
  board::BoardSetup::Build(camera, nullptr);
  GameObject* holder = GameObject::Create("ColorsByNumbers");
  holder->SetActive(false);
  mode = holder->AddComponent<ColorsByNumbers>();
  mode->mainCam = camera;
  holder->SetActive(true);
  Step(3);
  EXPECT_EQ(mode->ColourableCount(), 0);
  EXPECT_FALSE(mode->isPlaying);
  EXPECT_TRUE(log.Contains("picture 999 is missing"));
}

}  // namespace
}  // namespace cbntest
