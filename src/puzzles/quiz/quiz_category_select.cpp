/*
 * Keeps one pool of level buttons and refits it to whichever category is opened. The pool is
 * filled either by the routine begun in Start or by the blocking Spawn; both go through AddItem
 * and count in currentItemCnt, so each carries on where the other stopped. HandOver then gives the
 * widgets to the grid, and UpdateItemsAndShow numbers and resets the buttons before the panel is
 * shown again.
 */
#include "puzzles/quiz/quiz_category_select.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/widget.h"
#include "puzzles/quiz/quiz_keys.h"
#include "puzzles/quiz/quiz_level_item.h"
#include "services/localization_manager.h"
#include "shell/grid_resizer.h"

namespace quiz {

using platform::GameObject;

void QuizCategorySelect::Awake() {
  Instance = this;
  shell::IQuizCategoryList::current.Set(this, this);
}

void QuizCategorySelect::OnDestroy() {
  shell::IQuizCategoryList::current.Release(this);
  // Cleared only while it still points here, so a newer instance that has taken over is not lost.
  if (Instance.Get() == this) Instance = nullptr;
}

void QuizCategorySelect::Start() { StartRoutine(CreateItems()); }

GameObject* QuizCategorySelect::Grid() const { return gridScript ? gridScript->gameObject : nullptr; }

bool QuizCategorySelect::AddItem() {
  GameObject* grid = Grid();
  if (!levelTemplate || !grid) {
    platform::Log::Error("QuizCategorySelect: no level-button template or no grid; no level buttons are made");
    return false;
  }
  GameObject* copy = platform::Instantiate(levelTemplate.Get(), &grid->transform);
  auto* item = copy ? copy->GetComponent<QuizLevelItem>() : nullptr;
  if (!item) {
    platform::Log::Error("QuizCategorySelect: the level-button template has no QuizLevelItem");
    // A copy without the component is destroyed, or it would stay in the grid as a button no list
    // knows of.
    if (copy) platform::Destroy(copy);
    return false;
  }
  copy->SetActive(false);
  copy->name = "Level" + std::to_string(currentItemCnt + 1);  // scripts and tests find a level by it
  levelItems.emplace_back(item);
  ++currentItemCnt;
  return true;
}

void QuizCategorySelect::HandOver() {
  if (!gridScript) return;
  std::vector<platform::Ref<platform::Widget>> widgets;
  widgets.reserve(levelItems.size());
  for (const auto& item : levelItems)
    if (item) widgets.emplace_back(item->GetComponent<platform::Widget>());
  gridScript->SetQuizWidgets(widgets);
  gridScript->UpdateGrid();
}

// With the defaults, 40 buttons at 2 a frame take 20 rounds. If Spawn finishes the pool between
// two rounds, the loop condition ends the routine and HandOver merely repeats the same list. A
// failed AddItem leaves without a HandOver.
platform::Routine QuizCategorySelect::CreateItems() {
  while (currentItemCnt < maxItems) {
    for (int i = 0; i < itemsPerFrame && currentItemCnt < maxItems; ++i)
      if (!AddItem()) co_return;
    co_await platform::WaitForEndOfFrame();
  }
  HandOver();
}

void QuizCategorySelect::Spawn() {
  while (currentItemCnt < maxItems)
    if (!AddItem()) return;
  HandOver();
}

void QuizCategorySelect::UpdateItemsAndShow(shell::Game::QuizMode catIndex, int itemsCnt) {
  if (categoryTitle)
    categoryTitle->SetText(services::LocalizationManager::Text("Quiz_Category_" + QuizKeys::Name(catIndex)));
  // The limit only grows: a category of 55 levels raises 40 to 55, and later categories hide the
  // surplus buttons.
  if (maxItems < itemsCnt) maxItems = itemsCnt;
  // Opened while the buttons are still being made a few a frame: make the rest now, or the
  // grid would miss levels.
  if (currentItemCnt < itemsCnt) Spawn();
  GameObject* shown = panel ? panel.Get() : Grid();
  if (shown) shown->SetActive(false);
  for (int k = 0; k < static_cast<int>(levelItems.size()); ++k) {
    QuizLevelItem* item = levelItems[k].Get();
    if (!item) continue;
    if (k >= itemsCnt) {
      item->gameObject->SetActive(false);
      continue;
    }
    // The index must be set before the button shows, because its OnEnable builds the preference
    // keys from it.
    item->index = k;
    if (item->number) item->number->SetText(std::to_string(k + 1));
    // Buttons are reused, so the last category's state is wiped here. OnEnable replaces these
    // defaults only where a key is stored.
    item->lvlType = QuizLevelItem::LvlType::Closed;
    item->stars = QuizLevelItem::Stars::Zero;
    item->gameObject->SetActive(true);
  }
  if (!levelItems.empty() && levelItems[0]) {
    levelItems[0]->lvlType = QuizLevelItem::LvlType::Opened;
    levelItems[0]->stars = QuizLevelItem::Stars::Zero;
    levelItems[0]->UpdateLvl();
  }
  if (shown) shown->SetActive(true);
  if (gridScript) gridScript->UpdateGrid();
}

}  // namespace quiz
