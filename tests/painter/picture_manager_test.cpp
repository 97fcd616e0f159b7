// The painter's reference slides and canvas clearing, and the brush size the slider gives.
#include <gtest/gtest.h>

#include <memory>

#include "painter/picture_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_texture.h"
#include "shell/creative_session.h"

namespace {

using namespace platform;
using painter::PictureManager;

// A small picture in a single shade of red. The shade must lie within 0 to 255, as the cast would
// wrap 256 to 0. Slides are told apart by pointer, so each call returns its own texture.
std::shared_ptr<Texture2D> Picture(int shade) {
  auto t = std::make_shared<Texture2D>(8, 8);
  t->Fill(Color32(static_cast<std::uint8_t>(shade), 0, 0, 255));
  t->Apply();
  return t;
}

class PainterSlides : public ::testing::Test {
 protected:
  // The manager is added to an inactive object, given its canvas, image, buttons and picture sets,
  // and only then switched on. The one frame at the end lets it do its first clear, which the
  // first test relies on.
  PainterSlides() {
    canvas = std::make_shared<Texture2D>(16, 8);
    // Filled with a visible colour, so that the clear on the first frame can be seen to have
    // happened.
    canvas->Fill(Color32(9, 9, 9, 255));
    GameObject* go = GameObject::Create("PictureManager");
    go->SetActive(false);
    manager = go->AddComponent<PictureManager>();
    manager->drawTexture = canvas;
    manager->questionImage = GameObject::Create("Question")->AddComponent<UITexture>();
    for (auto* b : {&manager->saveButton, &manager->prevButton, &manager->nextButton}) *b = GameObject::Create("B");
    // SetCurrentPictures counts from zero while the field names count from one: index 0 picks
    // pictureSet1 and index 6 picks pictureSet7. One set has several slides and the other just
    // one, to cover both button layouts.
    manager->pictureSet1 = {Picture(10), Picture(20), Picture(30)};
    manager->pictureSet7 = {Picture(70)};
    go->SetActive(true);
    engine.Step(1.0f / 60.0f);
  }
  // Declared first, so the engine exists before the constructor body creates any object.
  Engine engine;
  std::shared_ptr<Texture2D> canvas;
  PictureManager* manager = nullptr;
};

TEST_F(PainterSlides, TheFirstFrameClearsTheCanvasAndAClearLeavesEveryPixelTransparent) {
  for (const Color32& c : canvas->GetPixels32()) ASSERT_EQ(c, Color32(0, 0, 0, 0));
  auto other = std::make_shared<Texture2D>(16, 8);
  other->Fill(Color32(1, 2, 3, 4));
  const std::uint64_t version = other->Version();
  manager->ClearTexture(other);
  EXPECT_NE(other->Version(), version) << "the clear is published";
  for (const Color32& c : other->GetPixels32()) ASSERT_EQ(c, Color32(0, 0, 0, 0));
  // 25 pixels against the 128 of the fixture's canvas, so a clear that assumed the canvas size
  // would not fit. The last pixel is checked because a clear that is too short would miss it.
  auto odd = std::make_shared<Texture2D>(5, 5);
  odd->Fill(Color32(1, 2, 3, 4));
  manager->ClearTexture(odd);  // another size: cleared all the same
  EXPECT_EQ(odd->GetPixel32(4, 4), Color32(0, 0, 0, 0));
}

// The buttons follow the position in the set: no Prev on the first picture, Save in place of Next
// on the last. Stepping beyond either end leaves currentPicture where it is.
TEST_F(PainterSlides, NextOnToTheLastPictureShowsSaveAndHidesNextAndPrevComesBack) {
  manager->SetCurrentPictures(0);
  EXPECT_EQ(manager->questionImage->GetTexture(), manager->pictureSet1[0]);
  EXPECT_FALSE(manager->prevButton->ActiveSelf());
  EXPECT_TRUE(manager->nextButton->ActiveSelf());
  EXPECT_FALSE(manager->saveButton->ActiveSelf());

  manager->NextSlide();
  EXPECT_EQ(manager->currentPicture, 1);
  EXPECT_TRUE(manager->prevButton->ActiveSelf());
  EXPECT_TRUE(manager->nextButton->ActiveSelf());
  manager->NextSlide();  // from picture 1 of 3
  EXPECT_EQ(manager->currentPicture, 2);
  EXPECT_EQ(manager->questionImage->GetTexture(), manager->pictureSet1[2]);
  EXPECT_TRUE(manager->saveButton->ActiveSelf());
  EXPECT_FALSE(manager->nextButton->ActiveSelf());
  manager->NextSlide();  // past the end: stays
  EXPECT_EQ(manager->currentPicture, 2);

  // Back from 2 to 1 to 0; the third PrevSlide further down finds itself at the start and stays.
  manager->PrevSlide();
  manager->PrevSlide();
  EXPECT_EQ(manager->currentPicture, 0);
  EXPECT_FALSE(manager->prevButton->ActiveSelf());
  EXPECT_TRUE(manager->nextButton->ActiveSelf());
  manager->PrevSlide();
  EXPECT_EQ(manager->currentPicture, 0);
}

TEST_F(PainterSlides, ChoosingASetClearsTheCanvasAndStartsItsOwnButtons) {
  manager->SetCurrentPictures(0);
  // Moves to the last slide first, so that the return to picture 0 after choosing another set is a
  // real change.
  manager->NextSlide();
  manager->NextSlide();
  canvas->Fill(Color32(5, 5, 5, 255));
  manager->SetCurrentPictures(6);  // one picture only: nothing to page through
  EXPECT_EQ(canvas->GetPixel32(3, 3), Color32(0, 0, 0, 0));
  EXPECT_EQ(manager->currentPicture, 0);
  EXPECT_EQ(manager->questionImage->GetTexture(), manager->pictureSet7[0]);
  EXPECT_FALSE(manager->nextButton->ActiveSelf());
  EXPECT_TRUE(manager->saveButton->ActiveSelf());
  // An index without a set must keep the one chosen before, which is the set of one picture.
  manager->SetCurrentPictures(9);  // no such set: nothing changes
  EXPECT_EQ(manager->currentPictureSet.size(), 1u);
}

TEST(PainterBrush, TheSliderSpansBrushSizesFiveToFortyFive) {
  struct Case {
    float slider;
    int size;
  };
  // The size is 5 + 40 * slider with the fraction dropped, so 0.999 gives 44.96 and then 44.
  // Slider values outside 0 to 1 are held to the ends: -1 gives 5 and 7 gives 45.
  for (Case c : {Case{0.0f, 5}, Case{0.5f, 25}, Case{1.0f, 45}, Case{0.999f, 44}, Case{-1.0f, 5}, Case{7.0f, 45}}) {
    SCOPED_TRACE(c.slider);
    EXPECT_EQ(shell::CreativeSession::BrushSizeFor(c.slider), c.size);
  }
}

}  // namespace
