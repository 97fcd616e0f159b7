// The quiz's category list and level grid: a category button's progress, reward and lock
// countdown, the level buttons made a few a frame and refilled per category, closed levels
// that cannot be started, and the star statistics.
#include <gtest/gtest.h>

#include "economy/economy_fixture.h"
#include "platform/core/scene_manager.h"
#include "platform/store/clock.h"
#include "platform/store/time_stamp_text.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "puzzles/quiz/quiz_categories_helper.h"
#include "puzzles/quiz/quiz_category_item.h"
#include "puzzles/quiz/quiz_category_select.h"
#include "puzzles/quiz/quiz_keys.h"
#include "puzzles/quiz/quiz_level_item.h"
#include "shell/game.h"
#include "shell/grid_resizer.h"

namespace quiztest {
namespace {

using platform::GameObject;
using platform::Prefs;
using quiz::QuizCategoryItem;
using quiz::QuizLevelItem;

// Test fixture that builds the quiz's list widgets by hand on top of the economy fixture, without
// loading a scene. Category() returns an inactive button, so a test can store Prefs keys first and
// then activate it; activation is the moment the item reads them. LevelGrid() wires a shell, a
// panel and a button template into a select that starts making level buttons as frames are
// stepped. Lock() writes a locked category's keys, and Look() reduces a level button to a short
// text to compare.
class QuizLists : public economytest::EconomyFixture {
 public:
  // A category button named after its category, hidden until Show().
  QuizCategoryItem* Category(const char* name, int levels = 20) {
    GameObject* button = GameObject::Create(name);
    // Kept inactive while the fields are filled, because the item reads its preferences and
    // updates its labels when it becomes active.
    button->SetActive(false);
    auto* sprite = button->AddComponent<platform::UISprite>();
    sprite->raycastTarget = true;
    auto* item = button->AddComponent<QuizCategoryItem>();
    item->numberLevels = levels;
    item->delay = 3600.0f;
    item->completeLevels = Label("Progress", &button->transform);
    // The label sits inside its own holder object: the holder is what gets shown or hidden, so
    // CountdownShown() looks at the label's parent and not at the label.
    GameObject* countdown = GameObject::Create("Countdown", &button->transform);
    countdown->SetActive(false);
    item->timeLable = Label("Time", &countdown->transform);
    GameObject* badge = GameObject::Create("Reward", &button->transform);
    item->rewardLabel = Label("Amount", &badge->transform);
    return item;
  }
  bool CountdownShown(QuizCategoryItem* item) const { return item->timeLable->transform->Parent()->gameObject->ActiveSelf(); }
  bool Tappable(QuizCategoryItem* item) const { return item->GetComponent<platform::Widget>()->raycastTarget; }
  // Stores the state of a category whose attempts ran out secondsAgo. With the delay of 3600 s set
  // in Category(), 3590 leaves a lock of 10 s and 7200 one that is already over. Call it before
  // the button is activated.
  void Lock(const std::string& n, double secondsAgo, int numAd) {
    // The stamp is the moment the lock began, not the moment it ends, hence the negative shift
    // from now.
    Prefs::SetString(n + "Time", platform::TimeStampText::Write(platform::Clock::Now().AddSeconds(-secondsAgo)));
    Prefs::SetInt("Available" + n, 0);
    Prefs::SetInt("NumAd" + n, numAd);
    Prefs::SetInt("Attempts" + n, 0);
  }

  // The level grid: a shell, a grid with its resizer and the select with its button template.
  quiz::QuizCategorySelect* LevelGrid(int maxItems = 40, int perFrame = 2) {
    shellObject = GameObject::Create("Game");
    game = shellObject->AddComponent<shell::Game>();
    game->menuState = shell::Game::MenuState::Main;
    panel = GameObject::Create("QuizLevelsGrid");
    GameObject* grid = GameObject::Create("Grid", &panel->transform);
    auto* resizer = grid->AddComponent<shell::GridResizer>();
    GameObject* tile = GameObject::CreateTemplate("QuizLevel");
    tile->AddComponent<platform::Widget>()->raycastTarget = true;
    tile->AddComponent<platform::UIButton>();
    auto* item = tile->AddComponent<QuizLevelItem>();
    item->number = Label("Number", &tile->transform);
    // The order matters: Look() reads index 0 as the open look and index 1 as the closed one.
    item->lvlTypeObjs = {GameObject::Create("Opened", &tile->transform), GameObject::Create("Closed", &tile->transform)};
    // Index s holds the object for s + 1 stars, so "Stars3" is at index 2.
    for (int s = 0; s < 3; ++s) item->starsObjs[s] = GameObject::Create("Stars" + std::to_string(s + 1), &tile->transform);
    tile->SetActive(false);
    GameObject* holder = GameObject::Create("QuizCategorySelect");
    // Inactive until every field is set, so the select does not start without its template, panel
    // and limits.
    holder->SetActive(false);
    auto* select = holder->AddComponent<quiz::QuizCategorySelect>();
    select->gridScript = resizer;
    select->levelTemplate = tile;
    select->panel = panel;
    select->maxItems = maxItems;
    select->itemsPerFrame = perFrame;
    holder->SetActive(true);
    return select;
  }
  // Tests the whole parent chain, so an object under a hidden button or panel counts as not shown.
  // A null reference gives 0.
  static int Shown(const platform::Ref<GameObject>& o) { return o && o->ActiveInHierarchy() ? 1 : 0; }
  // "open:3" style summary of a level button: its look and its stars.
  static std::string Look(const QuizLevelItem* item) {
    // "?" means that neither look is visible, which is also the result when the button or its
    // panel is hidden.
    std::string look = Shown(item->lvlTypeObjs[0]) ? "open" : (Shown(item->lvlTypeObjs[1]) ? "closed" : "?");
    int stars = 0;
    // The highest visible object decides the number: with only "Stars3" active the result is 3,
    // with none it is 0.
    for (int s = 0; s < 3; ++s)
      if (Shown(item->starsObjs[s])) stars = s + 1;
    return look + ":" + std::to_string(stars);
  }

  GameObject* shellObject = nullptr;
  shell::Game* game = nullptr;
  GameObject* panel = nullptr;
};

TEST_F(QuizLists, ANewCategoryShowsItsProgressAndRewardAndGetsTwoVideoRefills) {
  QuizCategoryItem* item = Category("Sights");
  item->gameObject->SetActive(true);
  EXPECT_EQ(item->completeLevels->Text(), "0/20");
  // Category() sets no reward, so this amount comes from the item itself.
  EXPECT_EQ(item->rewardLabel->Text(), "3000");
  EXPECT_TRUE(item->rewardLabel->transform->Parent()->gameObject->ActiveSelf());
  // No such key was stored before; showing the category for the first time creates it.
  EXPECT_EQ(Prefs::GetInt("NumAdSights"), 2);
  EXPECT_FALSE(CountdownShown(item));
  EXPECT_TRUE(Tappable(item));

  // A finished category hides its reward badge.
  QuizCategoryItem* done = Category("Fruits");
  // The preference named after the category holds its progress. It has to be stored before the
  // activation on the next line, which reads it.
  Prefs::SetInt("Fruits", 20);
  done->gameObject->SetActive(true);
  EXPECT_EQ(done->completeLevels->Text(), "20/20");
  EXPECT_FALSE(done->rewardLabel->transform->Parent()->gameObject->ActiveSelf());
}

TEST_F(QuizLists, ALockedCategoryCountsDownAndOpensWhenItsLockEnds) {
  // 3590 of the 3600 seconds have passed, so 10 are left, and no video refill remains.
  Lock("Animals", 3590.0, 0);
  QuizCategoryItem* item = Category("Animals");
  item->gameObject->SetActive(true);
  Step();
  EXPECT_FALSE(item->available);
  EXPECT_TRUE(CountdownShown(item));
  EXPECT_EQ(item->timeLable->Text(), "0m:10s");
  EXPECT_FALSE(Tappable(item)) << "no video refill left";
  EXPECT_EQ(item->GetComponent<platform::UISprite>()->GetColor(), platform::Color(0.5f, 0.5f, 0.5f, 1.0f));
  // 3590 + 11 = 3601 seconds, just past the delay; the next step has to notice it while the button
  // is on screen.
  platform::Clock::Shift(11.0);
  Step();
  EXPECT_TRUE(item->available);
  EXPECT_FALSE(CountdownShown(item));
  EXPECT_TRUE(Tappable(item));
  // Unlocking also rewrites the stored state: attempts return to 5 and the refills to 2, although
  // Lock() had stored 0 for both.
  EXPECT_EQ(Prefs::GetInt("AvailableAnimals"), 1);
  EXPECT_EQ(Prefs::GetInt("AttemptsAnimals"), 5);
  EXPECT_EQ(Prefs::GetInt("NumAdAnimals"), 2);

  // With refills left the locked category can be tapped: the quiz offers the video.
  Lock("Plants", 60.0, 1);
  QuizCategoryItem* plants = Category("Plants");
  plants->gameObject->SetActive(true);
  // Only 60 of the 3600 seconds have passed, so the lock still holds and the tap is possible only
  // because of the one refill.
  EXPECT_FALSE(plants->available);
  EXPECT_TRUE(Tappable(plants));
  // A lock long over at display time opens the category at once.
  Lock("Transport", 7200.0, 0);
  QuizCategoryItem* transport = Category("Transport");
  transport->gameObject->SetActive(true);
  // No frame is stepped in between: activation alone has to end the lock.
  EXPECT_TRUE(transport->available);
  EXPECT_EQ(Prefs::GetInt("NumAdTransport"), 2);
  EXPECT_EQ(Prefs::GetInt("AttemptsTransport"), 5);
}

TEST_F(QuizLists, TheLevelButtonsAreMadeAFewAFrame) {
  quiz::QuizCategorySelect* select = LevelGrid(40, 2);
  Step();
  // One step may cover one or two batches of two, hence the range from 2 to 4 instead of an exact
  // number.
  int made = select->currentItemCnt;
  EXPECT_GE(made, 2);
  EXPECT_LE(made, 4);
  for (int frame = 0; made < 40; ++frame) {
    // The check inside the loop does not stop the test when it fails, so this assertion is what
    // ends the loop if no more buttons are made.
    ASSERT_LT(frame, 20) << "40 buttons take about 20 frames";
    EXPECT_TRUE(select->gridScript->itemsWidgets.empty()) << "handed over only when all are made";
    Step();
    EXPECT_EQ(select->currentItemCnt, made + 2);
    made = select->currentItemCnt;
  }
  // Extra frames let the finished buttons reach the resizer and show that the count stops at 40.
  Step(3);
  EXPECT_EQ(select->currentItemCnt, 40);
  EXPECT_EQ(select->gridScript->itemsWidgets.size(), 40u);
  // Names count from 1 while the list counts from 0.
  EXPECT_EQ(select->levelItems[39]->gameObject->name, "Level40");
}

TEST_F(QuizLists, OpeningACategoryShowsItsOwnLevelsAndStars) {
  quiz::QuizCategorySelect* select = LevelGrid(20, 2);
  Step();
  // Opened before the buttons are all made, with more levels than planned: made at once.
  game->quizMode = shell::Game::QuizMode::Sights;
  // The key is the level followed by the category's value: level 1 and 120 for Sights give
  // "Stars1120".
  Prefs::SetInt("Stars1120", 3);
  Prefs::SetInt("State1120", 0);
  Prefs::SetInt("Stars2120", 1);
  Prefs::SetInt("State2120", 0);
  Prefs::SetInt("Stars3120", 0);
  Prefs::SetInt("State3120", 0);
  // 24 is more than both the 20 planned and the few made so far, so the call has to create the
  // rest itself, with no further frame.
  select->UpdateItemsAndShow(game->quizMode, 24);
  // An assertion, because the lines below index up to 23.
  ASSERT_EQ(select->levelItems.size(), 24u);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(Look(select->levelItems[0].Get()), "open:3");
  EXPECT_EQ(Look(select->levelItems[1].Get()), "open:1");
  // Level 3 has its keys with zero stars and is open; level 4 has no keys at all and is closed.
  EXPECT_EQ(Look(select->levelItems[2].Get()), "open:0");
  EXPECT_EQ(Look(select->levelItems[3].Get()), "closed:0");
  EXPECT_EQ(select->levelItems[23]->number->Text(), "24");

  // Another category with fewer levels: its own keys only, the extra buttons hidden.
  game->quizMode = shell::Game::QuizMode::Auto;
  select->UpdateItemsAndShow(game->quizMode, 20);
  EXPECT_EQ(Look(select->levelItems[0].Get()), "open:0") << "level 1 is always open";
  EXPECT_EQ(Look(select->levelItems[1].Get()), "closed:0");
  // The 24 buttons are kept for reuse; indexes 20 to 23 are beyond this category's 20 levels.
  EXPECT_FALSE(select->levelItems[20]->gameObject->ActiveSelf());
  EXPECT_FALSE(select->levelItems[23]->gameObject->ActiveSelf());
}

TEST_F(QuizLists, AClosedLevelCannotBeStartedAnOpenOneOpensTheQuiz) {
  bool quizLoaded = false;
  platform::SceneManager::RegisterScene("Quiz", [&] { quizLoaded = true; });
  quiz::QuizCategorySelect* select = LevelGrid(4, 4);
  Step();
  game->quizMode = shell::Game::QuizMode::Fruits;
  select->UpdateItemsAndShow(game->quizMode, 4);
  // Calls the start directly, past the button, so the refusal has to come from StartLevel()
  // itself.
  select->levelItems[2]->StartLevel();
  // Gives a scene change time to happen, so that its absence means something.
  Step(2);
  EXPECT_FALSE(quizLoaded);
  EXPECT_FALSE(Prefs::HasKey("FruitsQuizLevel"));
  // The template's button was given no handler in LevelGrid(), so this also checks that the click
  // has been connected to the level.
  select->levelItems[0]->GetComponent<platform::UIButton>()->onClick.Invoke();
  // Levels are stored from 0, so the default of -1 is needed to tell level 1 from a missing key.
  EXPECT_EQ(Prefs::GetInt("FruitsQuizLevel", -1), 0);
  EXPECT_EQ(Prefs::GetString("QuizMode"), "Fruits");
  Step(2);
  EXPECT_TRUE(quizLoaded);
}

TEST_F(QuizLists, StarStatisticsCountSolvedTwoAndThreeStarLevels) {
  auto* helper = GameObject::Create("QuizCategoriesHelper")->AddComponent<quiz::QuizCategoriesHelper>();
  // The buttons stay inactive: the counts must come from the stored stars and each category's
  // number of levels, here 5 + 3 = 8.
  helper->categories = {Category("Auto", 5), Category("Sights", 3)};
  Prefs::SetInt("Stars10", 3);
  Prefs::SetInt("Stars20", 2);
  Prefs::SetInt("Stars30", 1);
  Prefs::SetInt("Stars40", 0);
  Prefs::SetInt("Stars1120", 3);
  Prefs::SetInt("Stars4120", 3);  // past the category's levels: not counted
  Step();
  EXPECT_EQ(helper->GetAllItemsCount(), 8);
  // Argument 0 counts the levels with at least one star: three in Auto and one in Sights. Level 4
  // of Auto is stored with 0 stars and does not count.
  EXPECT_EQ(helper->GetStarsItemsCount(0), 4);
  // Argument 1 does not mean "one or more", which would give 4: only level 3 of Auto matches.
  EXPECT_EQ(helper->GetStarsItemsCount(1), 1);
  // Argument 2 includes the levels with three stars: levels 1 and 2 of Auto and level 1 of Sights.
  EXPECT_EQ(helper->GetStarsItemsCount(2), 3);
  EXPECT_EQ(helper->GetStarsItemsCount(3), 2);
}

}  // namespace
}  // namespace quiztest
