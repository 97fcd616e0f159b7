/*
 * Shows one list of the mode screen at a time by switching Game's tabs, grids and buttons. An
 * opener usually starts from OffAll, then turns on its own tab and panel and sets game.mode;
 * OpenQuizCategory instead builds on the quiz menu being open already. The hard and easy lists
 * also ask the picture catalogue for a refill. After a scene change UpdateSelectMode turns the
 * stored number into one of these openers and then clears it.
 */
#include "shell/mode_lists.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_sprite.h"
#include "shell/game.h"
#include "shell/picture_lists.h"
#include "shell/quiz_category_list.h"

namespace shell {

using platform::GameObject;
using platform::Log;
using platform::Prefs;

namespace {

// Index 1 of looks is the on look and 0 the off look. A look without a sprite changes only the
// colour, and a missing tab is skipped.
void SetTab(platform::UISprite* tab, const Game::TabLooks& looks, bool on) {
  if (!tab) return;
  const Game::TabLook& look = looks[on ? 1 : 0];
  if (look.sprite) tab->SetSprite(look.sprite);
  tab->SetColor(look.color);
  // A button on the tab takes the new look as its normal one, so its pressed tint follows.
  if (auto* button = tab->gameObject->GetComponent<platform::UIButton>()) button->CaptureNormalLook();
}

}  // namespace

void ModeLists::CloseQuizCategories() {
  SetShown(game.quizLevelsGrids, false);
  SetShown(game.backBtn, false);
}

// Leaves the menu button shown and the back button hidden, and does not touch game.mode. An opener
// that needs the opposite buttons must swap them after this call.
void ModeLists::OffAll() {
  SetTab(game.easyButton, game.easyButtonStrites, false);
  SetTab(game.makeButton, game.makeButtonStrites, false);
  SetTab(game.hardButton, game.hardButtonStrites, false);
  SetTab(game.quizButton, game.regularSprites, false);
  SetTab(game.colorsByNumbersButton, game.colorsByNumbersSprites, false);
  SetShown(game.easyGrid, false);
  SetShown(game.makeGrid, false);
  SetShown(game.hardGrid, false);
  SetShown(game.miniGamesGrid, false);
  SetShown(game.colorsByNumbersGrid, false);
  CloseQuizCategories();
  SetShown(game.quizCategoriesGrid, false);
  SetShown(game.menuBtn, true);
}

void ModeLists::OpenHardMenu() {
  OffAll();
  SetTab(game.hardButton, game.hardButtonStrites, true);
  SetShown(game.hardGrid, true);
  game.mode = Game::Mode::Hard;
  if (auto* lists = IPictureLists::current.Get()) lists->UpdateItemsAndShow(0);
  ResetScroll();
}

void ModeLists::OpenEasyMenu() {
  OffAll();
  SetTab(game.easyButton, game.easyButtonStrites, true);
  SetShown(game.easyGrid, true);
  game.mode = Game::Mode::Easy;
  if (auto* lists = IPictureLists::current.Get()) lists->UpdateItemsAndShow(1);
  ResetScroll();
}

void ModeLists::OpenMakeMenu() {
  OffAll();
  SetTab(game.makeButton, game.makeButtonStrites, true);
  SetShown(game.makeGrid, true);
  game.mode = Game::Mode::Make;
  game.ShowMake(true);
}

void ModeLists::OpenQuizMenu() {
  OffAll();
  CloseQuizCategories();
  SetShown(game.backBtn, true);
  SetShown(game.menuBtn, false);
  SetTab(game.quizButton, game.regularSprites, true);
  SetShown(game.quizCategoriesGrid, true);
  game.mode = Game::Mode::Quiz;
  ResetScroll();
}

// Looks for the category's button by exact, case-sensitive name among the grid's children and
// takes the count from its IQuizCategoryLevels component. For quizMode Drinks, a child "Drinks"
// that reports 12 gives 12; with no grid, no such child or no such component the result is
// kDefaultQuizLevels.
int ModeLists::QuizLevelCount() const {
  int count = Game::kDefaultQuizLevels;
  if (!game.quizCategoriesGrid) return count;
  std::string_view name = Game::QuizModeName(game.quizMode);
  for (platform::Transform* child : game.quizCategoriesGrid->transform.Children()) {
    GameObject* go = child->gameObject;
    if (go->name != name) continue;
    for (const auto& c : go->Components())
      if (auto* levels = dynamic_cast<const IQuizCategoryLevels*>(c.get())) count = levels->NumberLevels();
  }
  return count;
}

void ModeLists::OpenQuizCategory(const std::string& categoryName) {
  // A name that is no category would open some other category's levels: refuse it whole.
  auto parsed = Game::ParseQuizMode(categoryName);
  if (!parsed) {
    Log::Warning("Game: \"" + categoryName + "\" is not a quiz category; the list stays as it is");
    return;
  }
  game.mode = Game::Mode::QuizLevels;
  ResetScroll();
  SetShown(game.backBtn, true);
  SetShown(game.menuBtn, false);
  SetTab(game.quizButton, game.regularSprites, true);
  SetShown(game.quizCategoriesGrid, false);
  // Must be set before the next two calls: SaveMode stores it and QuizLevelCount finds the
  // category's button by it.
  game.quizMode = *parsed;
  SaveMode();
  int levels = QuizLevelCount();
  if (auto* list = IQuizCategoryList::current.Get()) list->UpdateItemsAndShow(game.quizMode, levels);
}

void ModeLists::OpenMiniGamesMenu() {
  OffAll();
  game.mode = Game::Mode::MiniGames;
  SetShown(game.menuBtn, true);
  SetShown(game.miniGamesGrid, true);
  SetTab(game.quizButton, game.regularSprites, true);
  ResetScroll();
}

// game.mode keeps its earlier value here, so ReopenCurrent still acts on the mode set before this
// grid was opened.
void ModeLists::ShowColorsByNumbersGrid() {
  OffAll();
  SetShown(game.colorsByNumbersGrid, true);
  SetTab(game.colorsByNumbersButton, game.colorsByNumbersSprites, true);
  // The grid lays itself out on the next update; the scroll is reset after that.
  game.Invoke("ResetScroll", 0.01f, [this] { ResetScroll(); });
}

void ModeLists::ResetScroll() {
  if (game.scroll) game.scroll->ResetPosition();
}

// The mode goes in as its enum number, which UpdateSelectMode compares with 0, 1 and 2, so
// renumbering Game::Mode would change which list a stored value opens.
void ModeLists::SaveMode() {
  Prefs::SetInt(Game::kMenuModeKey, static_cast<int>(game.mode));
  Prefs::SetString(Game::kQuizModeKey, Game::QuizModeName(game.quizMode));
}

void ModeLists::UpdateSelectMode() {
  // The catalogue may finish after the player already chose a picture from the lists: opening
  // a list now would switch the back and menu buttons under the play screen. The player's own
  // choice wins over the remembered list; coming back reopens (and so fills) the list they used.
  if (game.menuState == Game::MenuState::Game || game.menuState == Game::MenuState::Photo ||
      game.menuState == Game::MenuState::Painter) {
    if (Prefs::HasKey(Game::kMenuStateKey)) Prefs::SetInt(Game::kMenuStateKey, 0);
    return;
  }
  if (!Prefs::HasKey(Game::kMenuStateKey) || Prefs::GetInt(Game::kMenuStateKey) == 0) {
    OpenHardMenu();
    return;
  }
  switch (Prefs::GetInt(Game::kMenuStateKey)) {
    case 2:
      OpenMakeMenu();
      break;
    case 6: {
      // No stored mode counts as 0, the hard list; a number other than 0, 1 or 2 opens no list.
      int menuMode = Prefs::HasKey(Game::kMenuModeKey) ? Prefs::GetInt(Game::kMenuModeKey) : 0;
      if (menuMode == 2)
        OpenMakeMenu();
      else if (menuMode == 1)
        OpenEasyMenu();
      else if (menuMode == 0)
        OpenHardMenu();
      break;
    }
    case 7:
      OpenQuizMenu();
      if (Prefs::GetInt(Game::kModeToggleKey) == 1) {
        // The toggle is cleared before use so that the level list is reopened once only.
        // OpenQuizMenu has to run first, because its OffAll and its mode would otherwise undo the
        // category's.
        Prefs::SetInt(Game::kModeToggleKey, 0);
        OpenQuizCategory(std::string(Game::QuizModeName(game.quizMode)));
      }
      break;
    case 9:
      ShowColorsByNumbersGrid();
      break;
    case 10:  // back from the couple mode
      OpenMiniGamesMenu();
      break;
    default:
      break;
  }
  // Cleared only after the list is open: a refill that must add tiles calls Game's
  // UpdateSelectMode from inside the opener, and the number still stands then. An unknown number
  // is cleared too, so the next run falls to the hard list.
  Prefs::SetInt(Game::kMenuStateKey, 0);
}

void ModeLists::ReopenCurrent() {
  switch (game.mode) {
    case Game::Mode::Hard:
      OpenHardMenu();
      break;
    case Game::Mode::Easy:
      OpenEasyMenu();
      break;
    case Game::Mode::Make:
      OpenMakeMenu();
      break;
    case Game::Mode::MiniGames:
      OpenMiniGamesMenu();
      break;
    default:
      break;
  }
}

}  // namespace shell
