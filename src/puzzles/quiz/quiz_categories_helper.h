#pragma once
// Star statistics over every quiz category, for the achievements: how many levels there are,
// how many are solved, and how many have two (or more) or three stars. Built once from the
// stored stars on the main scene's first frame.
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace quiz {

class QuizCategoryItem;

class QuizCategoriesHelper : public platform::Component {
 public:
  static inline platform::Ref<QuizCategoriesHelper> Instance;

  std::vector<platform::Ref<QuizCategoryItem>> categories;
  std::map<std::string, std::vector<int>> levelsStars;  // per category name: non-zero stars in level order
  std::vector<int> starsCnt;
  std::string currentPrefName;

  void Init();
  int GetAllItemsCount() const;
  // 0: solved levels (any stars); 2: two or three stars; other values: exactly that many.
  int GetStarsItemsCount(int stars) const;

 protected:
  void Awake() override;
  void Start() override { Init(); }
  void OnDestroy() override;
};

}  // namespace quiz
