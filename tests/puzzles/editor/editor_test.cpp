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
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "board/sequin.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/texture2d.h"
#include "puzzles/colors_by_numbers/cbn_fixture.h"
#include "puzzles/colors_by_numbers/color_numbering.h"
#include "puzzles/editor/editor_controller.h"
#include "puzzles/editor/level_file.h"
#include "puzzles/quiz/quiz_level_item.h"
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

// Wires an EditorController to a hand-built symmetry level template, a parent under the UI root
// and a Symmetry component whose lvl list collects the levels built. Tests call the editor's
// methods directly or set one of its switches and then Step, since switches act only in a frame.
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
    // Turned off while the holder is still inactive, so the component is already disabled when the
    // holder is activated; the tests use it for its lvl list.
    symmetry->SetEnabled(false);
    holder->SetActive(true);

    GameObject* level = GameObject::Create("Lvl (2\u04452)");
    level->SetActive(false);
    level->AddComponent<LevelSprite>()->size = {1080.0f, 1080.0f};
    auto* data = level->AddComponent<SymmetryLevel>();
    GameObject* figure = GameObject::Create("Figure", &level->transform);
    figure->AddComponent<LevelSprite>()->size = {1080.0f, 1080.0f};
    // Two halves of the same make. The name decides which pair of SymmetryLevel fields each one
    // fills: Main goes to mainSprite and mainWidget, Flip to flipSprite and flipWidget.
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
    // Each level takes two pictures in a row, level #n starting at 2 * (n - 1): #1 gets Pic/0 and
    // Pic/1, #2 gets Pic/2 and Pic/3. Eight pictures are enough for four levels.
    for (int i = 0; i < 8; ++i) editor->lvlSprites.push_back("Pic/" + std::to_string(i));
    // Saved levels go into the test's temporary folder, not among the real assets.
    editor->outputFolder = (dir.Path() / "SymmetryPrefabs").string();
    Step();
  }

  // Null before the first level is built, and also when the last object built has no
  // SymmetryLevel.
  SymmetryLevel* Last() const { return editor->lastLevel ? editor->lastLevel->GetComponent<SymmetryLevel>() : nullptr; }
  std::string MainPicture(GameObject* level) const {
    return level->GetComponent<SymmetryLevel>()->mainSprite->sprite;
  }
  // A marker at level point (x, y): where the level's frame shows it on the screen.
  void Mark(float x, float y) {
    // AddMarker takes a screen point, so the level point is converted through the level's own
    // widget. A failed ASSERT here leaves only this helper: the calling test runs on without the
    // marker.
    auto* frame = editor->lastLevel->GetComponent<platform::Widget>();
    ASSERT_TRUE(editor->AddMarker(frame->LocalToScreen({x, y})));
  }

  GameObject* levels = nullptr;
  GameObject* levelTemplate = nullptr;
  Symmetry* symmetry = nullptr;
  EditorController* editor = nullptr;
};

TEST_F(EditorFixture, EachSwitchActsAtTheNextFrameAndIsCleared) {
  // Two levels to begin with, so that deleteLast and reset further down have something to remove.
  editor->CreateSymmetryLevel();
  editor->CreateSymmetryLevel();
  struct Case {
    const char* name;
    // A pointer to member, so that one loop can set and read each switch in turn.
    bool EditorController::*flag;
    const char* log;
  };
  // The cases share one editor and run in this order; reset comes after the switches that work on
  // levels, which is why the list is empty at the end. The hop case expects a complaint, because
  // the fixture sets neither obj nor tex for the preview.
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
    // Setting the flag must do nothing by itself; the work belongs to the next frame.
    EXPECT_FALSE(log.Contains(c.log)) << "nothing before the frame";
    Step();
    EXPECT_FALSE(editor->*c.flag);
    EXPECT_TRUE(log.Contains(c.log));
    // Emptied so that the second Step is judged by its own messages alone. A switch that was not
    // cleared would log again here.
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
  // The reset takes effect in this frame, so the Step has to come before the next level is
  // created.
  Step();
  editor->CreateSymmetryLevel();
  EXPECT_EQ(editor->lastLevel->name, "Lvl (2\u04452) #1");
  EXPECT_EQ(MainPicture(editor->lastLevel.Get()), "Pic/0");
  editor->CreateSymmetryLevel();
  EXPECT_EQ(editor->lastLevel->name, "Lvl (2\u04452) #2");
  // Only the two levels built since the reset are listed; the one from before it is gone.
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
  // Takes back the marker at (200, 40), which leaves two for the finished level.
  editor->RemoveLastMarker();
  EXPECT_FALSE(editor->AddMarker({-5000.0f, -5000.0f})) << "off the level";
  // Kept aside because the next CreateSymmetryLevel moves lastLevel on to the new level.
  GameObject* level = editor->lastLevel.Get();
  editor->CreateSymmetryLevel();  // finishes the first
  auto* data = level->GetComponent<SymmetryLevel>();
  ASSERT_EQ(data->points.size(), 2u);
  EXPECT_EQ(data->points[0]->name, "Point 1");
  // The points stay in the level as objects and are hidden by zero alpha, not removed.
  EXPECT_EQ(data->points[0]->GetComponent<platform::Widget>()->Alpha(), 0.0f);
  EXPECT_TRUE(data->points[1]->GetComponent<LevelSprite>()->anchored);
  EXPECT_FALSE(data->flipWidget->ActiveSelf());
  EXPECT_FALSE(level->ActiveSelf());

  // The marker look comes with createLvl.
  editor->dot = "UI/Ring";
  // The new look reaches markers that are already finished: data still belongs to the first level,
  // which was put away before dot was changed.
  editor->createLvl = true;
  Step();
  EXPECT_EQ(data->points[0]->GetComponent<LevelSprite>()->sprite, "UI/Ring");
}

TEST_F(EditorFixture, ASavedLevelLoadsBackEqual) {
  editor->CreateSymmetryLevel();
  Step();
  Mark(40.0f, 300.0f);
  Mark(90.0f, 0.0f);
  // A negative, fractional coordinate, so that sign and fraction must also survive the file.
  Mark(160.0f, -250.5f);
  editor->CreateSymmetryLevel();  // this one gets no markers and is not saved
  LogCapture log;
  // The return value counts the files written, so the level without markers is left out of it.
  EXPECT_EQ(editor->SaveLevels(), 1);
  EXPECT_TRUE(log.Contains("has no marker points; not saved"));

  // The first level is the one saved; lastLevel is by now the one without markers.
  GameObject* original = symmetry->lvl[0].Get();
  const std::string file = puzzles::LevelFile::FileFor(*original, editor->outputFolder);
  ASSERT_TRUE(std::filesystem::exists(file));
  // No partial file may remain beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(file + ".part"));
  // The "x" given here must not end up as the object's name: the next checks expect the name
  // stored in the file.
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
    // Points hang directly under the level's root, so their local positions are in the level's own
    // coordinates and can be compared as they are.
    EXPECT_EQ(b->points[i]->transform.Parent(), &loaded->transform);
    auto pa = a->points[i]->transform.LocalPosition(), pb = b->points[i]->transform.LocalPosition();
    // The numbers have been through a JSON file, so they are compared within a tolerance and not
    // bit for bit.
    EXPECT_NEAR(pa.x, pb.x, 1e-3f);
    EXPECT_NEAR(pa.y, pb.y, 1e-3f);
    auto* sa = a->points[i]->GetComponent<LevelSprite>();
    auto* sb = b->points[i]->GetComponent<LevelSprite>();
    ASSERT_NE(sb, nullptr);
    // Hidden points must load hidden, or the markers would show on the level.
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
  // The name has its own check above. Setting it equal here leaves this comparison to everything
  // else in the description.
  again["root"]["name"] = original->name;
  EXPECT_EQ(again, puzzles::LevelFile::Describe(*original));
}

TEST_F(EditorFixture, ALevelNameThatLeavesTheFolderIsNotWritten) {
  editor->CreateSymmetryLevel();
  Step();
  // The marker matters: a level without points is skipped for that reason, and the count of 0
  // below would then prove nothing about the name.
  Mark(40.0f, 300.0f);
  // Seen from the SymmetryPrefabs output folder, this name leads to escape.prefab.json in the
  // temporary folder itself, which is the path checked at the end.
  editor->lastLevel->name = "../escape";
  LogCapture log;
  EXPECT_EQ(editor->SaveLevels(), 0);
  EXPECT_TRUE(log.Contains("is not a file name"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "escape.prefab.json"));
}

// The number is moved left by as many decimal places as the category has digits: 3 * 1000 + 120 =
// 3120 and 12 * 10 + 5 = 125. Category 0 still counts as one digit, so 1 * 10 + 0 = 10.
TEST(EditorQuiz, IndexIsTheNumbersDigitsThenTheCategorysDigits) {
  EXPECT_EQ(EditorController::QuizLevelIndex(3, 120), 3120);
  EXPECT_EQ(EditorController::QuizLevelIndex(12, 5), 125);
  EXPECT_EQ(EditorController::QuizLevelIndex(1, 0), 10);
}

TEST_F(EditorFixture, QuizLevelButtonsAreNumberedClosedAndLaidOutOneAfterAnother) {
  // A level button as the quiz's grid has it, left open with three stars: the editor's
  // buttons must not keep that.
  GameObject* button = GameObject::Create("QuizLevel");
  button->SetActive(false);
  button->AddComponent<platform::Widget>()->SetSize({100.0f, 100.0f});
  auto* item = button->AddComponent<quiz::QuizLevelItem>();
  GameObject* opened = GameObject::Create("Opened", &button->transform);
  item->number = GameObject::Create("Number", &opened->transform)->AddComponent<platform::UILabel>();
  GameObject* closed = GameObject::Create("Closed", &button->transform);
  // The order counts: index 0 is the open look and index 1 the closed one, as the checks below
  // read them.
  item->lvlTypeObjs = {opened, closed};
  for (int k = 0; k < 3; ++k) item->starsObjs[k] = GameObject::Create("Stars", &button->transform);
  item->lvlType = quiz::QuizLevelItem::LvlType::Opened;
  item->stars = quiz::QuizLevelItem::Stars::Three;
  GameObject* row = GameObject::Create("QuizLevels", &levels->transform);
  row->AddComponent<platform::Widget>()->SetSize({1000.0f, 200.0f});
  auto* grid = row->AddComponent<platform::UIGrid>();
  // Eight cells of 120 take 960, which fits in the row's width of 1000.
  grid->cellWidth = 120.0f;
  grid->maxPerLine = 8;
  // Replaces the fixture's symmetry template and parent, since CreateQuizLevel copies from the
  // same two fields.
  editor->levelTemplate = button;
  editor->parent = row;
  editor->category = 120;

  editor->CreateQuizLevel();
  GameObject* first = editor->lastLevel.Get();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "QuizLevel #1");
  editor->CreateQuizLevel();
  GameObject* second = editor->lastLevel.Get();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->name, "QuizLevel #2");
  // Holds the number the next button will get, not the last one given.
  EXPECT_EQ(editor->number, 3);

  int n = 1;
  for (GameObject* built : {first, second}) {
    SCOPED_TRACE(built->name);
    auto* level = built->GetComponent<quiz::QuizLevelItem>();
    ASSERT_TRUE(level);
    // The category 120 has three digits, so the first button's index is 1120 and the second's is
    // 2120.
    EXPECT_EQ(level->index, n * 1000 + 120);
    EXPECT_EQ(level->lvlType, quiz::QuizLevelItem::LvlType::Closed);
    EXPECT_EQ(level->stars, quiz::QuizLevelItem::Stars::Zero);
    ASSERT_TRUE(level->number);
    EXPECT_EQ(level->number->Text(), std::to_string(n));
    // Refreshed: the closed look on, the open one and every star row off.
    EXPECT_TRUE(level->lvlTypeObjs[1]->ActiveSelf());
    EXPECT_FALSE(level->lvlTypeObjs[0]->ActiveSelf());
    for (const auto& stars : level->starsObjs) EXPECT_FALSE(stars->ActiveSelf());
    ++n;
  }
  // Side by side in the row, not one over the other.
  EXPECT_NE(first->transform.LocalPosition().x, second->transform.LocalPosition().x);

  // A template without a level item gets only its name, and says so.
  GameObject* plain = GameObject::Create("Plain");
  plain->SetActive(false);
  editor->levelTemplate = plain;
  LogCapture log;
  editor->CreateQuizLevel();
  // The counter runs on across a change of template, so this is #3 and not #1.
  EXPECT_EQ(editor->lastLevel->name, "Plain #3");
  EXPECT_TRUE(log.Contains("has no quiz level item"));
}

}  // namespace

namespace {

// The preview on the real default board and picture of the colours-by-numbers mode: it sorts
// and numbers the sequins as the mode does (the mode's numbering is rebuilt in the same order),
// shows each face in its colour on its own renderer, and puts the board back afterwards.
class EditorPreviewFixture : public cbntest::CbnFixture {};

TEST_F(EditorPreviewFixture, NumbersThePictureAsTheGameDoes) {
  // Four blocks but three colours: both reds round to (0.8, 0.1, 0.1), from 0.83, 0.12, 0.1 and
  // from 0.78, 0.14, 0.09.
  PaintBlock(2, 3, 4, 4, platform::Color(0.1f, 0.3f, 0.9f, 1.0f));
  PaintBlock(10, 12, 3, 5, platform::Color(0.83f, 0.12f, 0.1f, 1.0f));
  PaintBlock(5, 20, 6, 2, platform::Color(0.2f, 0.7f, 0.25f, 1.0f));
  PaintBlock(12, 25, 2, 2, platform::Color(0.78f, 0.14f, 0.09f, 1.0f));  // rounds to the red above
  Open();
  // A copy, because the preview rebuilds mode->colors and the later comparison needs the game's
  // own result.
  const std::vector<platform::Color> gameColours = mode->colors;
  ASSERT_EQ(gameColours.size(), 3u);
  std::vector<bool> background;
  for (platform::Transform* piece : board::Segmenting::I->def->transform.Children())
    background.push_back(piece->gameObject->GetComponent<board::Sequin>()->isBackground);

  GameObject* go = GameObject::Create("EditorController");
  auto* editor = go->AddComponent<EditorController>();
  // The preview works on these two: the object that holds the sequins and the picture to read. It
  // has to have both before hop is set.
  editor->obj = board::Segmenting::I->def.Get();
  editor->tex = mode->currentTexture;
  // The mode has already marked the background. Clearing the marks means that a match below can
  // only come from the preview's own sorting.
  for (platform::Transform* piece : board::Segmenting::I->def->transform.Children())
    piece->gameObject->GetComponent<board::Sequin>()->isBackground = false;
  editor->hop = true;
  Step();
  EXPECT_FALSE(editor->hop);
  ASSERT_EQ(editor->PreviewNumbering().Count(), 3);
  ASSERT_EQ(mode->colors.size(), 3u) << "the mode's numbering rebuilt by the preview";
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(cbn::SameColor(editor->PreviewNumbering().Colors()[k], gameColours[k]));
    EXPECT_TRUE(cbn::SameColor(mode->colors[k], gameColours[k]));
  }
  std::size_t i = 0, faces = 0;
  for (platform::Transform* piece : board::Segmenting::I->def->transform.Children()) {
    auto* sequin = piece->gameObject->GetComponent<board::Sequin>();
    // The index moves on for each child, background or not, so it stays in step with the list
    // recorded in the same child order.
    EXPECT_EQ(sequin->isBackground, background[i++]);
    if (!sequin->isBackground) {
      auto* face = sequin->sides[1]->GetComponent<platform::MeshRenderer>();
      // A face in preview has a material of its own. Colouring the one in sequin->materials[1]
      // instead would change what EndPreview has to put back.
      EXPECT_NE(face->SharedMaterial(), sequin->materials[1]);
      EXPECT_TRUE(face->Enabled());
      ++faces;
    }
  }
  // The blocks cover 16 + 15 + 12 + 4 = 47 cells, so this fails if the checks in the loop were
  // skipped because nearly everything counted as background.
  EXPECT_GT(faces, 40u);
  // Has to undo both changes on the faces: the original material returns and the renderer that the
  // preview switched on goes off again.
  editor->EndPreview();
  for (platform::Transform* piece : board::Segmenting::I->def->transform.Children()) {
    auto* sequin = piece->gameObject->GetComponent<board::Sequin>();
    auto* face = sequin->sides[1]->GetComponent<platform::MeshRenderer>();
    EXPECT_EQ(face->SharedMaterial(), sequin->materials[1]);
    EXPECT_FALSE(face->Enabled());
  }
}

}  // namespace
