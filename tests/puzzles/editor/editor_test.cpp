// The level editor in a running engine: switches acted on at the next frame and then cleared,
// the names and pictures of the levels it builds, the level files it writes (loaded back
// equal), the colours-by-numbers reading of its preview and the quiz level indexes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "economy/economy_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/resources/component_registry.h"
#include "platform/resources/object_template.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "puzzles/editor/colour_preview.h"
#include "puzzles/editor/editor_controller.h"
#include "puzzles/editor/level_file.h"
#include "puzzles/symmetry/level_sprite.h"
#include "puzzles/symmetry/symmetry.h"
#include "puzzles/symmetry/symmetry_level.h"

namespace {

using platform::GameObject;
using platform::LogCapture;
using platform::Vector2;
using puzzles::EditorController;
using puzzles::LevelSprite;
using puzzles::Symmetry;
using puzzles::SymmetryLevel;

class EditorFixture : public economytest::EconomyFixture {
 public:
  void SetUp() override {
    EconomyFixture::SetUp();
    SymmetryLevel::Register();
    GameObject* ui = GameObject::Create("UI Root");
    ui->AddComponent<platform::UIRoot>();
    levels = GameObject::Create("Levels", &ui->transform);
    GameObject* holder = GameObject::Create("Symmetry");
    holder->SetActive(false);
    symmetry = holder->AddComponent<Symmetry>();
    symmetry->SetEnabled(false);
    holder->SetActive(true);

    GameObject* level = GameObject::Create("Lvl (2\u04452)");
    level->SetActive(false);
    level->AddComponent<LevelSprite>()->size = {1080.0f, 1080.0f};
    auto* data = level->AddComponent<SymmetryLevel>();
    GameObject* figure = GameObject::Create("Figure", &level->transform);
    figure->AddComponent<LevelSprite>()->size = {1080.0f, 1080.0f};
    for (const char* name : {"Main", "Flip"}) {
      GameObject* half = GameObject::Create(name, &figure->transform);
      auto* s = half->AddComponent<LevelSprite>();
      s->sprite = "UI/Circle";
      s->size = {1080.0f, 1080.0f};
      (std::string(name) == "Main" ? data->mainSprite : data->flipSprite) = s;
      (std::string(name) == "Main" ? data->mainWidget : data->flipWidget) = half;
    }
    platform::ComponentRegistry::BindReferences(level);
    levelTemplate = level;

    GameObject* go = GameObject::Create("EditorController");
    editor = go->AddComponent<EditorController>();
    editor->levelTemplate = level;
    editor->parent = levels;
    editor->symmetry = symmetry;
    editor->symScr = symmetry;
    for (int i = 0; i < 8; ++i) editor->lvlSprites.push_back("Pic/" + std::to_string(i));
    editor->outputFolder = (dir.Path() / "SymmetryPrefabs").string();
    Step();
  }

  SymmetryLevel* Last() const { return editor->lastLevel ? editor->lastLevel->GetComponent<SymmetryLevel>() : nullptr; }
  std::string MainPicture(GameObject* level) const {
    return level->GetComponent<SymmetryLevel>()->mainSprite->sprite;
  }
  // A marker at level point (x, y): where the level's frame shows it on the screen.
  void Mark(float x, float y) {
    auto* frame = editor->lastLevel->GetComponent<platform::Widget>();
    ASSERT_TRUE(editor->AddMarker(frame->LocalToScreen({x, y})));
  }

  GameObject* levels = nullptr;
  GameObject* levelTemplate = nullptr;
  Symmetry* symmetry = nullptr;
  EditorController* editor = nullptr;
};

TEST_F(EditorFixture, EachSwitchActsAtTheNextFrameAndIsCleared) {
  editor->CreateSymmetryLevel();
  editor->CreateSymmetryLevel();
  struct Case {
    const char* name;
    bool EditorController::*flag;
    const char* log;
  };
  const Case cases[] = {
      {"setAnchor", &EditorController::setAnchor, "set"},
      {"disabledChild", &EditorController::disabledChild, "set"},
      {"createLvl", &EditorController::createLvl, "Level was created"},
      {"deleteLast", &EditorController::deleteLast, "Reset"},
      {"reset", &EditorController::reset, "Reset"},
      {"hop", &EditorController::hop, "the preview needs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    editor->*c.flag = true;
    EXPECT_FALSE(log.Contains(c.log)) << "nothing before the frame";
    Step();
    EXPECT_FALSE(editor->*c.flag);
    EXPECT_TRUE(log.Contains(c.log));
    log.Clear();
    Step();
    EXPECT_FALSE(log.Contains(c.log)) << "once only";
  }
  EXPECT_TRUE(symmetry->lvl.empty());
}

TEST_F(EditorFixture, LevelsAreNamedAndTakeTheirPicturesInTurn) {
  // With the counters as they start: #2 with pictures 2 and 3.
  editor->CreateSymmetryLevel();
  EXPECT_EQ(editor->lastLevel->name, "Lvl (2\u04452) #2");
  EXPECT_EQ(MainPicture(editor->lastLevel.Get()), "Pic/2");
  EXPECT_EQ(Last()->flipSprite->sprite, "Pic/3");

  // After reset: #1 with pictures 0 and 1, then #2 with 2 and 3.
  editor->reset = true;
  Step();
  editor->CreateSymmetryLevel();
  EXPECT_EQ(editor->lastLevel->name, "Lvl (2\u04452) #1");
  EXPECT_EQ(MainPicture(editor->lastLevel.Get()), "Pic/0");
  editor->CreateSymmetryLevel();
  EXPECT_EQ(editor->lastLevel->name, "Lvl (2\u04452) #2");
  ASSERT_EQ(symmetry->lvl.size(), 2u);
  EXPECT_FALSE(symmetry->lvl[0]->ActiveSelf()) << "a finished level is put away";

  // Deleting the last one gives its number and pictures to the next.
  editor->deleteLast = true;
  Step();
  EXPECT_EQ(symmetry->lvl.size(), 1u);
  editor->CreateSymmetryLevel();
  EXPECT_EQ(editor->lastLevel->name, "Lvl (2\u04452) #2");
  EXPECT_EQ(MainPicture(editor->lastLevel.Get()), "Pic/2");
}

TEST_F(EditorFixture, FinishedMarkersAreTheLevelsPointsAnchoredAndHidden) {
  editor->CreateSymmetryLevel();
  Step();
  Mark(100.0f, 200.0f);
  Mark(150.0f, 120.0f);
  Mark(200.0f, 40.0f);
  editor->RemoveLastMarker();
  EXPECT_FALSE(editor->AddMarker({-5000.0f, -5000.0f})) << "off the level";
  GameObject* level = editor->lastLevel.Get();
  editor->CreateSymmetryLevel();  // finishes the first
  auto* data = level->GetComponent<SymmetryLevel>();
  ASSERT_EQ(data->points.size(), 2u);
  EXPECT_EQ(data->points[0]->name, "Point 1");
  EXPECT_EQ(data->points[0]->GetComponent<platform::Widget>()->Alpha(), 0.0f);
  EXPECT_TRUE(data->points[1]->GetComponent<LevelSprite>()->anchored);
  EXPECT_FALSE(data->flipWidget->ActiveSelf());
  EXPECT_FALSE(level->ActiveSelf());

  // The marker look comes with createLvl.
  editor->dot = "UI/Ring";
  editor->createLvl = true;
  Step();
  EXPECT_EQ(data->points[0]->GetComponent<LevelSprite>()->sprite, "UI/Ring");
}

TEST_F(EditorFixture, ASavedLevelLoadsBackEqual) {
  editor->CreateSymmetryLevel();
  Step();
  Mark(40.0f, 300.0f);
  Mark(90.0f, 0.0f);
  Mark(160.0f, -250.5f);
  editor->CreateSymmetryLevel();  // this one gets no markers and is not saved
  LogCapture log;
  EXPECT_EQ(editor->SaveLevels(), 1);
  EXPECT_TRUE(log.Contains("has no marker points; not saved"));

  GameObject* original = symmetry->lvl[0].Get();
  const std::string file = puzzles::LevelFile::FileFor(*original, editor->outputFolder);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(file + ".part"));
  GameObject* loaded = platform::ObjectTemplate::LoadFile(file, "x");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name, original->name);
  auto* a = original->GetComponent<SymmetryLevel>();
  auto* b = loaded->GetComponent<SymmetryLevel>();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->points.size(), a->points.size());
  for (std::size_t i = 0; i < a->points.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(b->points[i]);
    EXPECT_EQ(b->points[i]->name, a->points[i]->name);
    EXPECT_EQ(b->points[i]->transform.Parent(), &loaded->transform);
    auto pa = a->points[i]->transform.LocalPosition(), pb = b->points[i]->transform.LocalPosition();
    EXPECT_NEAR(pa.x, pb.x, 1e-3f);
    EXPECT_NEAR(pa.y, pb.y, 1e-3f);
    auto* sa = a->points[i]->GetComponent<LevelSprite>();
    auto* sb = b->points[i]->GetComponent<LevelSprite>();
    ASSERT_NE(sb, nullptr);
    EXPECT_EQ(sb->color.a, 0.0f);
    EXPECT_EQ(sb->anchored, sa->anchored);
    EXPECT_NEAR(sb->anchors.x, sa->anchors.x, 1e-6f);
  }
  EXPECT_EQ(b->mainSprite->sprite, a->mainSprite->sprite);
  EXPECT_EQ(b->flipSprite->sprite, a->flipSprite->sprite);
  ASSERT_TRUE(b->flipWidget);
  EXPECT_FALSE(b->flipWidget->ActiveSelf()) << "the mirror image stays hidden in play";
  // Written again, the file does not change.
  nlohmann::json again = puzzles::LevelFile::Describe(*loaded);
  again["root"]["name"] = original->name;
  EXPECT_EQ(again, puzzles::LevelFile::Describe(*original));
}

TEST_F(EditorFixture, ALevelNameThatLeavesTheFolderIsNotWritten) {
  editor->CreateSymmetryLevel();
  Step();
  Mark(40.0f, 300.0f);
  editor->lastLevel->name = "../escape";
  LogCapture log;
  EXPECT_EQ(editor->SaveLevels(), 0);
  EXPECT_TRUE(log.Contains("is not a file name"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "escape.prefab.json"));
}

TEST(EditorQuiz, IndexIsTheNumbersDigitsThenTheCategorysDigits) {
  EXPECT_EQ(EditorController::QuizLevelIndex(3, 120), 3120);
  EXPECT_EQ(EditorController::QuizLevelIndex(12, 5), 125);
  EXPECT_EQ(EditorController::QuizLevelIndex(1, 0), 10);
}

TEST_F(EditorFixture, QuizLevelButtonsAreNumberedOneAfterAnother) {
  GameObject* button = GameObject::Create("QuizLevel");
  button->SetActive(false);
  editor->levelTemplate = button;
  editor->category = 120;
  std::vector<std::pair<int, int>> made;
  editor->setUpQuizLevel = [&](GameObject&, int number, int index) { made.emplace_back(number, index); };
  editor->CreateQuizLevel();
  EXPECT_EQ(editor->lastLevel->name, "QuizLevel #1");
  editor->CreateQuizLevel();
  EXPECT_EQ(editor->lastLevel->name, "QuizLevel #2");
  EXPECT_EQ(made, (std::vector<std::pair<int, int>>{{1, 1120}, {2, 2120}}));
  EXPECT_EQ(editor->number, 3);
}

TEST(EditorPreview, ColoursRoundToATenthAndNumberInFirstMetOrder) {
  struct Case {
    float in, out;
  };
  for (Case c : {Case{0.25f, 0.2f}, Case{0.96f, 1.0f}, Case{0.04f, 0.0f}, Case{0.35f, 0.3f}, Case{0.451f, 0.5f}}) {
    SCOPED_TRACE(c.in);
    EXPECT_FLOAT_EQ(puzzles::RoundToTenth(c.in), c.out);
  }
  EXPECT_TRUE(puzzles::IsBackgroundColour(puzzles::RoundColour({0.96f, 0.97f, 0.99f, 1.0f})));
  EXPECT_FALSE(puzzles::IsBackgroundColour(puzzles::RoundColour({0.96f, 0.94f, 0.99f, 1.0f})));

  puzzles::ColourNumbering numbering;
  const platform::Color red{0.8f, 0.1f, 0.1f, 1.0f}, blue{0.1f, 0.2f, 0.9f, 1.0f};
  EXPECT_EQ(numbering.AddColor(blue), 1);
  EXPECT_EQ(numbering.AddColor(red), 2);
  EXPECT_EQ(numbering.AddColor(puzzles::RoundColour({0.12f, 0.19f, 0.91f, 1.0f})), 1) << "the same to one decimal";
  numbering.Clear();
  EXPECT_EQ(numbering.AddColor(red), 1);

  int x = 0, y = 0;
  puzzles::SequinPixel(false, {0.5f, 0.5f}, 100, 200, x, y);
  EXPECT_EQ(x, 44);  // (0.5 x 1.62 - 0.363) x 100 = 44.7
  EXPECT_EQ(y, 107);  // (0.5 x 1.131 - 0.03) x 200 = 107.1
  puzzles::SequinPixel(true, {0.5f, 0.5f}, 100, 200, x, y);
  EXPECT_EQ(x, 48);
  EXPECT_EQ(y, 111);
}

}  // namespace
