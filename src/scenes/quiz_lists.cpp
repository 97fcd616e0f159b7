/*
 * Builds the quiz's share of the main scene: a tile that opens the quiz menu, a grid of category
 * buttons, and the component that gets a button template for the level grid. AddQuizLists drives
 * it all. The categories come before the level grid because the highest picture count among them
 * becomes the level selector's maxItems. Components that need their fields set first are added to
 * inactive objects, which are activated once wired.
 */
#include "scenes/quiz_lists.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "puzzles/quiz/quiz_categories_helper.h"
#include "puzzles/quiz/quiz_category_item.h"
#include "puzzles/quiz/quiz_category_select.h"
#include "puzzles/quiz/quiz_keys.h"
#include "puzzles/quiz/quiz_level_helper.h"
#include "puzzles/quiz/quiz_level_item.h"
#include "scenes/scene_kit.h"
#include "scenes/store_dialogs.h"
#include "shell/game.h"
#include "shell/grid_resizer.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::UIButton;
using platform::UILabel;
using platform::UISprite;
using platform::Vector2;
using platform::Widget;
using shell::Game;

namespace {

using namespace kit;

// Divides the level sizes below into fractions of the screen's width for the GridResizer: 220 /
// 1080 is about 0.204, 250 / 1080 about 0.231 and 270 / 1080 exactly 0.25.
constexpr float kReferenceWidth = 1080.0f;
// Category buttons: three to a row.
constexpr Vector2 kCategorySize{320.0f, 380.0f};
// Each cell is 20 larger than the button both ways, which makes the gap between buttons. Three
// cells take 1020 of the 1080 units, so a wider cell would push the row off the reference width.
constexpr float kCategoryCellWidth = 340.0f, kCategoryCellHeight = 400.0f;
// Level buttons: four to a row.
constexpr Vector2 kLevelSize{220.0f, 240.0f};
// The gap is 30 here, and four cells take 1000 of the 1080 units.
constexpr float kLevelCellWidth = 250.0f, kLevelCellHeight = 270.0f;
// Places the title's centre and also sets where the level grid starts, so the two move together.
constexpr float kTitleHeight = 120.0f;

const Color kLockedVeil{0.42f, 0.38f, 0.52f, 0.92f};
const Color kStar{1.0f, 0.78f, 0.22f};

// The label's centre lies half the title height below the panel's origin, at -60. A long
// translation shrinks to stay on its single line.
UILabel* AddTitle(Transform* panel, const std::string& text) {
  auto* title = AddLabel("Title", panel, {0.0f, -kTitleHeight / 2.0f}, {960.0f, 100.0f}, text, 56, look::ink, true);
  title->SetOverflow(platform::LabelOverflow::ShrinkContent);
  title->SetMaxLines(1);
  return title;
}

// The grid under the panel's title, cells of the given size, n to a row.
platform::UIGrid* PlaceGrid(GameObject* panel, float cellWidth, float cellHeight, int perLine, float top) {
  // The panel must have a child named "Grid". The result is null when that child or its UIGrid is
  // absent, and both callers test for it.
  Transform* g = panel->transform.Find("Grid");
  if (!g) return nullptr;
  // Half a cell is added so that a row centred on the grid's origin begins at the wanted top: with
  // top 20 and height 400 the origin is at -220, and that row spans -20 to -420.
  g->SetLocalPosition({0.0f, -top - cellHeight / 2.0f, 0.0f});
  auto* grid = g->gameObject->GetComponent<platform::UIGrid>();
  if (grid) {
    grid->cellWidth = cellWidth;
    grid->cellHeight = cellHeight;
    grid->maxPerLine = perLine;
  }
  return grid;
}

// The mode's name is used three ways: as the object's name, in the icon's path and in the title's
// text key. A new mode therefore needs an icon and a text under exactly that name. The progress,
// reward and countdown labels start empty and are handed to the item.
quiz::QuizCategoryItem* AddCategoryButton(Transform* grid, quiz::QuizMode mode, const Art& art) {
  const std::string name = quiz::QuizKeys::Name(mode);
  auto* tile = AddSprite(name.c_str(), grid, {0.0f, 0.0f}, kCategorySize, art.tile, look::white, true);
  tile->raycastTarget = true;
  AddSprite("Icon", tile->transform, {0.0f, 60.0f}, {200.0f, 200.0f},
            LoadSprite(("QuizPrefabs/Icons/" + name).c_str()), look::white, false);
  const std::string titleKey = "Quiz_Category_" + name;
  auto* title = AddLabel("Name", tile->transform, {0.0f, -84.0f}, {296.0f, 64.0f}, Text(titleKey.c_str()), 32, look::ink,
                         true);
  title->SetOverflow(platform::LabelOverflow::ShrinkContent);
  title->SetMaxLines(2);
  auto* progress = AddLabel("Progress", tile->transform, {-70.0f, -152.0f}, {140.0f, 50.0f}, "", 34, look::softInk, true);

  // The reward badge: a coin and the amount.
  auto* badge = AddSprite("Reward", tile->transform, {70.0f, -152.0f}, {150.0f, 52.0f}, art.pill, look::lavender, true);
  AddSprite("Coin", badge->transform, {-48.0f, 0.0f}, {40.0f, 40.0f}, LoadSprite(kCoinIconPath), look::white, false);
  auto* reward = AddLabel("Amount", badge->transform, {16.0f, 1.0f}, {96.0f, 44.0f}, "", 30, look::ink, true);
  reward->SetOverflow(platform::LabelOverflow::ShrinkContent);

  // The countdown over the picture while the category is locked.
  auto* lock = AddSprite("Countdown", tile->transform, {0.0f, 60.0f}, {220.0f, 220.0f}, art.circle, kLockedVeil, false);
  AddSprite("Lock", lock->transform, {0.0f, 30.0f}, {90.0f, 90.0f}, LoadSprite("QuizPrefabs/UI/Lock"), look::white, false);
  auto* time = AddLabel("Time", lock->transform, {0.0f, -55.0f}, {200.0f, 50.0f}, "", 34, look::white, true);
  time->SetOverflow(platform::LabelOverflow::ShrinkContent);
  lock->gameObject->SetActive(false);

  tile->gameObject->SetActive(false);  // configured before it wakes
  auto* item = tile->gameObject->AddComponent<quiz::QuizCategoryItem>();
  item->completeLevels = progress;
  item->timeLable = time;
  item->rewardLabel = reward;
  item->delay = 3600.0f;
  item->categoryReward = quiz::QuizKeys::kDefaultReward;
  // The content check gives the level count and decides whether the category can be played. A
  // category that fails is logged and marked, but its button is still built, so the grid keeps its
  // full set and order.
  const quiz::QuizContentCheck content = quiz::CheckQuizContent(quiz::QuizKeys::CategoryPath(quiz::QuizKeys::Value(mode)));
  item->numberLevels = content.pictures;
  if (!content.Playable()) {
    platform::Log::Error("Quiz: category " + name + " is shown as unavailable: " + content.problem);
    item->contentMissing = true;
  }
  // The handler holds a Ref and tests it on each click, so a click after the item is gone does
  // nothing.
  platform::Ref<quiz::QuizCategoryItem> ref(item);
  MakeButton(tile, 0.95f)->onClick.Add([ref] {
    if (ref) ref->OnClick();
  });
  tile->gameObject->SetActive(true);
  return item;
}

// One template carries every look of a level button: the open face, the locked veil and three star
// rows. The item receives references to them, so a button changes its look by switching objects on
// and off.
GameObject* MakeLevelTemplate(const Art& art) {
  GameObject* tile = GameObject::CreateTemplate("QuizLevel");
  auto* back = tile->AddComponent<UISprite>();
  back->SetSize(kLevelSize);
  back->SetSprite(art.tile);
  if (art.tile) back->SetType(platform::SpriteType::Sliced);
  back->raycastTarget = true;
  auto* button = tile->AddComponent<UIButton>();
  button->pressedScale = 0.94f;
  button->pressedTint = Color(0.86f, 0.84f, 0.92f);
  auto* item = tile->AddComponent<quiz::QuizLevelItem>();
  // Opened: the number in a ring; closed: a veil with the lock over it.
  auto* opened = AddWidget<Widget>("Opened", &tile->transform, {0.0f, 0.0f}, kLevelSize);
  AddSprite("Ring", opened->transform, {0.0f, 30.0f}, {150.0f, 150.0f}, art.ring, look::accent, false);
  item->number = AddLabel("Number", opened->transform, {0.0f, 30.0f}, {130.0f, 100.0f}, "", 72, look::ink, true);
  item->number->SetOverflow(platform::LabelOverflow::ShrinkContent);
  auto* closed = AddSprite("Closed", &tile->transform, {0.0f, 0.0f}, kLevelSize, art.tile, kLockedVeil, true);
  // The veil must cover the number and ring, and the lock must show above the veil, hence depths 3
  // and 4.
  closed->SetDepth(3);
  AddSprite("Lock", closed->transform, {0.0f, 20.0f}, {110.0f, 110.0f}, LoadSprite("QuizPrefabs/UI/Lock"), look::white,
            false)
      ->SetDepth(4);
  // The position in this list matters: index 0 is the open look, index 1 the locked one.
  item->lvlTypeObjs = {opened->gameObject, closed->gameObject};

  // One, two or three stars under the number.
  for (int s = 1; s <= 3; ++s) {
    auto* row = AddWidget<Widget>(("Stars" + std::to_string(s)).c_str(), &tile->transform, {0.0f, -78.0f}, {210.0f, 60.0f});
    // Row s has its first s stars gold and the rest pale: for s = 2, stars 0 and 1 are gold and
    // star 2 is pale. They sit at x = -62, 0 and 62.
    for (int k = 0; k < 3; ++k) {
      auto* star = AddLabel(("Star" + std::to_string(k)).c_str(), row->transform, {(k - 1) * 62.0f, 0.0f}, {60.0f, 60.0f},
                            "\u2605", 54, k < s ? kStar : Color(0.85f, 0.82f, 0.90f), false);
      (void)star;
    }
    // The three rows share one position, so at most one may be active at a time; all start hidden.
    row->gameObject->SetActive(false);
    item->starsObjs[s - 1] = row->gameObject;
  }
  tile->SetActive(false);
  return tile;
}

void AddQuizTile(Game& game, GameObject* miniGamesGrid) {
  if (!miniGamesGrid) return;
  Art art;
  auto* tile = AddSprite("QuizTile", &miniGamesGrid->transform, {0.0f, 0.0f}, {460.0f, 820.0f}, art.tile, look::white, true);
  tile->raycastTarget = true;
  AddSprite("Picture", tile->transform, {0.0f, 90.0f}, {400.0f, 560.0f}, LoadSprite("QuizPrefabs/UI/Tile"), look::white,
            false);
  auto* title = AddLabel("Title", tile->transform, {0.0f, -300.0f}, {420.0f, 110.0f}, Text("Quiz_Title"), 56, look::ink,
                         true);
  title->SetOverflow(platform::LabelOverflow::ShrinkContent);
  platform::Ref<Game> g(&game);
  MakeButton(tile, 0.95f)->onClick.Add([g] {
    if (g) g->OpenQuizMenu();
  });
  // The grid has to lay out its children again to give the new tile a place.
  if (auto* grid = miniGamesGrid->GetComponent<platform::UIGrid>()) grid->Reposition();
}

}  // namespace

void AddQuizLists(Game& game, GameObject* miniGamesGrid) {
  // Registered ahead of the check below, so it happens even when the lists cannot be built.
  quiz::QuizLevelHelper::Register();
  Widget* viewport = game.scroll ? game.scroll->GetComponent<Widget>() : nullptr;
  GameObject* categories = game.quizCategoriesGrid.Get();
  // Only the first level grid is used; an empty list becomes null and is caught by the next check.
  GameObject* levels = game.quizLevelsGrids.empty() ? nullptr : game.quizLevelsGrids[0].Get();
  if (!viewport || !categories || !levels) {
    platform::Log::Error("Main scene: the lists screen has no scroll view or no quiz panels; no quiz lists");
    return;
  }
  Art art;
  AddQuizTile(game, miniGamesGrid);

  // The categories, in the order of their resources. The shell finds a category's button among
  // the children of its categories grid, so the grid itself is what it shows and hides; the
  // panel around it stays open.
  platform::UIGrid* categoryGrid = PlaceGrid(categories, kCategoryCellWidth, kCategoryCellHeight, 3, 20.0f);
  GameObject* helperObject = GameObject::Create("QuizCategoriesHelper");
  auto* helper = helperObject->AddComponent<quiz::QuizCategoriesHelper>();
  int largest = 0;
  if (categoryGrid) {
    for (quiz::QuizMode mode : quiz::kCategories) {
      quiz::QuizCategoryItem* item = AddCategoryButton(categoryGrid->transform, mode, art);
      helper->categories.emplace_back(item);
      // An unplayable category counts here too, with whatever number of pictures its check
      // reported.
      largest = std::max(largest, item->numberLevels);
    }
    categoryGrid->Reposition();
    categories->SetActive(true);
    categoryGrid->gameObject->SetActive(false);
    // From here on the game's field refers to the grid, while the local variable still refers to
    // the panel.
    game.quizCategoriesGrid = categoryGrid->gameObject;
  }

  // The level grid: the buttons are made over the first frames, as many as the largest category.
  UILabel* levelTitle = AddTitle(&levels->transform, Text("Quiz_ChooseLevel"));
  platform::UIGrid* levelGrid = PlaceGrid(levels, kLevelCellWidth, kLevelCellHeight, 4, kTitleHeight);
  // The tile and the categories are already in place at this point; only the level selector is
  // left out.
  if (!levelGrid) return;
  auto* resizer = levelGrid->gameObject->AddComponent<shell::GridResizer>();
  resizer->grid = levelGrid;
  resizer->widget = viewport;
  resizer->SizeMultiplier = kLevelSize.x / kReferenceWidth;
  resizer->WidthMultiplier = kLevelCellWidth / kReferenceWidth;
  resizer->HeightMultiplier = kLevelCellHeight / kReferenceWidth;
  GameObject* selectObject = GameObject::Create("QuizCategorySelect");
  // Kept inactive until the resizer, template, panel, title and count are all set.
  selectObject->SetActive(false);
  auto* select = selectObject->AddComponent<quiz::QuizCategorySelect>();
  select->gridScript = resizer;
  select->levelTemplate = MakeLevelTemplate(art);
  select->panel = levels;
  select->categoryTitle = levelTitle;
  // Stays at least 1 when no category has pictures or the category grid was not found.
  select->maxItems = std::max(largest, 1);
  selectObject->SetActive(true);
}

// Gives callers outside this scene the same button the level grid uses, so a change to the
// template reaches both.
GameObject* MakeQuizLevelButtonTemplate() {
  Art art;
  return MakeLevelTemplate(art);
}

}  // namespace scenes
