#pragma once
// Fills the level grid of the quiz category lists: makes the level buttons a few a frame while
// the main scene starts (itemsPerFrame a frame, maxItems in all) and reuses them for every
// category opened during the visit; a category with more levels makes the missing ones at once.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "shell/quiz_category_list.h"

namespace platform {
class GameObject;
class UILabel;
class Widget;
}  // namespace platform

namespace shell {
class GridResizer;
}

namespace quiz {

class QuizLevelItem;

class QuizCategorySelect : public platform::Component, public shell::IQuizCategoryList {
 public:
  static inline platform::Ref<QuizCategorySelect> Instance;

  platform::Ref<shell::GridResizer> gridScript;     // on the grid the buttons live in
  platform::Ref<platform::GameObject> levelTemplate;  // one level button
  // What is hidden while the buttons are refilled and shown again: the level panel (the grid's
  // object when none is set).
  platform::Ref<platform::GameObject> panel;
  // Optional: shows the opened category's name (the text "Quiz_Category_" + its name).
  platform::Ref<platform::UILabel> categoryTitle;
  int maxItems = 40;
  int itemsPerFrame = 2;
  std::vector<platform::Ref<QuizLevelItem>> levelItems;
  int currentItemCnt = 0;

  void UpdateItemsAndShow(shell::Game::QuizMode catIndex, int itemsCnt) override;
  // Makes every button up to maxItems at once.
  void Spawn();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine CreateItems();
  bool AddItem();
  void HandOver();
  platform::GameObject* Grid() const;
};

}  // namespace quiz
