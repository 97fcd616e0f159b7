#pragma once
// The quiz's level list as the shell opens it: prepare the level grid of one category with
// that many levels. The level list implements this and registers in IQuizCategoryList::current.
#include "platform/core/service.h"
#include "shell/game.h"

namespace shell {

class IQuizCategoryList {
 public:
  virtual ~IQuizCategoryList() = default;
  virtual void UpdateItemsAndShow(Game::QuizMode category, int itemsCnt) = 0;

  static inline platform::ServiceLink<IQuizCategoryList> current;
};

// A quiz category button (a child of the categories grid named like its category) that knows
// how many levels its category has.
class IQuizCategoryLevels {
 public:
  virtual ~IQuizCategoryLevels() = default;
  virtual int NumberLevels() const = 0;
};

}  // namespace shell
