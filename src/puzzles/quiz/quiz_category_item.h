#pragma once
// One button of the quiz category list, named like its category ("Sights"): the levels solved
// out of the category's levels, the coin reward for finishing it, and while the category is
// locked after a loss the countdown to its unlocking (grey, and not tappable once its video
// refills are used up). A tap stores the reward and opens the category's level grid.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/store/date_time.h"
#include "shell/quiz_category_list.h"

namespace platform {
class UILabel;
}

namespace quiz {

class QuizCategoryItem : public platform::Component, public shell::IQuizCategoryLevels {
 public:
  int numberLevels = 0;
  platform::Ref<platform::UILabel> completeLevels;
  platform::Ref<platform::UILabel> timeLable;  // its parent is the countdown container
  float delay = 3600.0f;
  bool available = true;
  int categoryReward = 3000;
  platform::Ref<platform::UILabel> rewardLabel;  // its parent is the reward badge
  platform::DateTime currentDate, savedDate;
  platform::TimeSpan difference;
  int currentLvls = 0;
  // The category's content cannot be played (a missing template, too few pictures): the
  // button shows so and takes no taps. Set by the list that checked the content.
  bool contentMissing = false;

  int NumberLevels() const override { return numberLevels; }
  // The tap: stores the reward and asks the shell for the category's levels.
  void OnClick();
  void UpdateRewardLabel();
  void CheckLastTimeOnStart();
  void UpdateTimer();
  // The category's name N as the keys use it: the button's object name.
  const std::string& CategoryName() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ShowCountdown(bool on);
  void SetTouchable(bool on);
  void Unlock();
};

}  // namespace quiz
