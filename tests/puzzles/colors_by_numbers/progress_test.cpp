// Progress in its file and its percentage, the mend of files that do not fit the picture, and
// completion.
#include <gtest/gtest.h>

#include "cbn_fixture.h"
#include "puzzles/colors_by_numbers/progress_file.h"
#include "util/serialization.h"

namespace cbntest {
namespace {

class ColorsByNumbersProgress : public CbnFixture {
 protected:
  void SetUp() override {
    CbnFixture::SetUp();
    PaintBlock(4, 12, 3, 2, {0.9f, 0.2f, 0.1f, 1.0f});
    PaintBlock(7, 12, 2, 2, {0.1f, 0.3f, 0.9f, 1.0f});
  }
  std::string File() const { return ColorsByNumbers::PhotoFileName(0).empty() ? "" : "/Picture_" + std::to_string(kPhoto); }
  void ColourAll(int number) {
    Choose(number);
    for (int i : OfNumber(number)) TapSequin(i);
  }
};

TEST_F(ColorsByNumbersProgress, LeavingAndComingBackRestoresExactlyTheColouredSequins) {
  Open();
  const int n = mode->ColourableCount();
  ASSERT_EQ(n, 20);
  Choose(1);
  const std::vector<int> chosen = {OfNumber(1)[0], OfNumber(1)[3], OfNumber(1)[5]};
  for (int i : chosen) TapSequin(i);
  // Leaving at once still keeps them: the file follows the percentage.
  Leave();
  std::optional<std::vector<bool>> saved;
  ASSERT_TRUE(util::Serialization::LoadFromBinnary(File(), saved));
  EXPECT_EQ(saved->size(), static_cast<size_t>(n));

  Open();
  EXPECT_EQ(mode->counterSuccess, 3);
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(mode->currentSequins[i]->success, std::find(chosen.begin(), chosen.end(), i) != chosen.end()) << i;
  EXPECT_EQ(mode->countNumbers[0], 12 - 3);
  EXPECT_FALSE(mode->LabelShown(chosen[0]));
}

TEST_F(ColorsByNumbersProgress, AFileOfAnotherLengthKeepsItsMatchingPartAndGarbageStartsFresh) {
  struct Case {
    const char* name;
    std::vector<bool> file;
    int coloured;
    bool logged;
  } cases[] = {
      {"short", {true, true, false, true}, 3, true},
      {"long", std::vector<bool>(45, true), 20, true},
      {"exact", std::vector<bool>(20, false), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(util::Serialization::SaveToBinnary(File(), c.file));
    platform::LogCapture log;
    Open();
    EXPECT_EQ(mode->counterSuccess, c.coloured);
    EXPECT_EQ(log.Contains("holds " + std::to_string(c.file.size()) + " sequins, the picture has 20"), c.logged);
    EXPECT_EQ(mode->successSequins.size(), 20u);
    platform::Prefs::DeleteKey(std::string(ColorsByNumbers::kPrizeKey) + std::to_string(kPhoto));
    Leave();
  }
  const std::uint8_t garbage[] = {0x00, 0x01, 0x02, 0xff, 0x17};
  ASSERT_TRUE(platform::DataFolder::WriteBytes(File(), garbage));
  const std::string procent = std::string(ColorsByNumbers::kProcentKey) + std::to_string(kPhoto);
  platform::Prefs::SetInt(procent, 40);
  Open();
  EXPECT_EQ(mode->counterSuccess, 0);
  // The tile no longer promises what the file lost.
  EXPECT_EQ(platform::Prefs::GetInt(procent), 0);
  EXPECT_EQ(mode->successSequins.size(), 20u);
  // The next save writes a good file over it.
  Choose(1);
  TapSequin(OfNumber(1)[0]);
  Step(static_cast<int>(mode->autoSaveTime * 60) + 2);
  std::optional<std::vector<bool>> saved;
  ASSERT_TRUE(util::Serialization::LoadFromBinnary(File(), saved));
  EXPECT_EQ(std::count(saved->begin(), saved->end(), true), 1);
}

TEST_F(ColorsByNumbersProgress, TheLastSequinCompletesThePictureAndTheViewEasesOut) {
  Open();
  const std::string prize = std::string(ColorsByNumbers::kPrizeKey) + std::to_string(kPhoto);
  ColourAll(1);
  // A finished number's button turns the wrong colour and takes no more taps.
  auto* first = mode->pickers[0]->GetComponent<platform::UISprite>();
  EXPECT_TRUE(cbn::SameColor(first->GetColor(), mode->wrong));
  EXPECT_FALSE(first->raycastTarget);
  EXPECT_TRUE(mode->pickers[0]->transform.GetChild(2)->gameObject->ActiveSelf());
  EXPECT_FALSE(mode->isPlaying);
  EXPECT_FALSE(platform::Prefs::HasKey(prize));

  // Zoom in, then colour the rest.
  mode->SetCurrent(mode->colors[1], 2);
  camera->orthographicSize = 1.5f;
  const std::vector<int> rest = OfNumber(2);
  Choose(2);
  for (int i : rest) TapSequin(i);
  EXPECT_TRUE(mode->isPlaying);
  EXPECT_EQ(platform::Prefs::GetInt(prize), 1);
  EXPECT_EQ(platform::Prefs::GetInt(std::string(ColorsByNumbers::kProcentKey) + std::to_string(kPhoto)), 100);
  EXPECT_FALSE(hintButton->gameObject->ActiveSelf());
  EXPECT_TRUE(hints->stopTimer);
  // 0.1 a frame back to the full view.
  const float s0 = camera->orthographicSize;
  Step();
  EXPECT_NEAR(camera->orthographicSize, std::min(mode->maxSize, s0 + 0.1f), 1e-4f);
  Step(200);
  EXPECT_FLOAT_EQ(camera->orthographicSize, mode->maxSize);
  EXPECT_FALSE(mode->unzoomCam);
  // Taps no longer colour, strokes may turn the board after Play.
  EXPECT_FALSE(controller->canRotate);
  mode->Play();
  EXPECT_TRUE(controller->canRotate);

  // Coming back to a finished picture goes straight to the finished board.
  Leave();
  Open();
  EXPECT_TRUE(mode->isPlaying);
  EXPECT_EQ(mode->counterSuccess, mode->ColourableCount());
}

}  // namespace
}  // namespace cbntest
