/*
 * Gathers the stored stars of the quiz categories and counts levels from them. Init takes a
 * snapshot of Prefs into levelsStars and GetStarsItemsCount reads just that, so stars earned later
 * show up after another Init. GetAllItemsCount needs no snapshot, as it sums the categories
 * directly.
 */
#include "puzzles/quiz/quiz_categories_helper.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "puzzles/quiz/quiz_category_item.h"
#include "puzzles/quiz/quiz_keys.h"
#include "shell/game.h"

namespace quiz {

using platform::Prefs;

void QuizCategoriesHelper::Awake() { Instance = this; }

void QuizCategoriesHelper::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void QuizCategoriesHelper::Init() {
  levelsStars.clear();
  for (const auto& item : categories) {
    if (!item) continue;
    currentPrefName = item->CategoryName();
    auto mode = shell::Game::ParseQuizMode(currentPrefName);
    if (!mode) {
      platform::Log::Warning("QuizCategoriesHelper: \"" + currentPrefName + "\" is not a quiz category");
      continue;
    }
    const int v = QuizKeys::Value(*mode);
    starsCnt.clear();
    // Levels count from 1 here, matching the currentLevel + 1 under which Quiz saves stars.
    // Missing keys and zeros are left out, so the length of the list is the number of solved
    // levels.
    for (int n = 1; n <= item->numberLevels; ++n) {
      const std::string key = QuizKeys::Stars(n, v);
      if (Prefs::HasKey(key) && Prefs::GetInt(key) != 0) starsCnt.push_back(Prefs::GetInt(key));
    }
    levelsStars[currentPrefName] = starsCnt;
  }
}

int QuizCategoriesHelper::GetAllItemsCount() const {
  int total = 0;
  for (const auto& item : categories)
    if (item) total += item->numberLevels;
  return total;
}

int QuizCategoriesHelper::GetStarsItemsCount(int stars) const {
  int count = 0;
  for (const auto& [name, values] : levelsStars)
    for (int v : values)
      if (stars == 0 || v == stars) ++count;
  // With stored stars 3, 2, 1, 3 the answer for 2 is 1 + 2 = 3, and for 0 it is 4.
  if (stars == 2) count += GetStarsItemsCount(3);
  return count;
}

}  // namespace quiz
