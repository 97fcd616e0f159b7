/*
 * Shows a quiz category with its progress, reward and lock, and opens it on a click. It works on
 * the same Prefs keys as Quiz, found by the name of its game object, so renaming the object cuts
 * it off from its stored progress. OnEnable reads the keys and settles the lock; while locked,
 * Update measures the time and UpdateTimer calls Unlock when the delay is over.
 */
#include "puzzles/quiz/quiz_category_item.h"

#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/clock.h"
#include "platform/store/prefs.h"
#include "platform/store/time_stamp_text.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "puzzles/quiz/quiz_keys.h"
#include "shell/game.h"

namespace quiz {

using platform::Prefs;

const std::string& QuizCategoryItem::CategoryName() const { return gameObject->name; }

void QuizCategoryItem::OnEnable() {
  const std::string& n = CategoryName();
  currentLvls = Prefs::GetInt(QuizKeys::Completed(n), 0);
  if (completeLevels) completeLevels->SetText(std::to_string(currentLvls) + "/" + std::to_string(numberLevels));
  UpdateRewardLabel();
  const std::string numAd = QuizKeys::NumAd(n);
  // A first visit or a negative count gets the full number of refills; a 0 is kept, since it means
  // they are used up.
  if (!Prefs::HasKey(numAd) || Prefs::GetInt(numAd) < 0) Prefs::SetInt(numAd, QuizKeys::kVideoRefills);
  CheckLastTimeOnStart();
  const std::string availableKey = QuizKeys::Available(n);
  // The stored flag has the last word, so a lock lifted by a video shows as open even though its
  // old lock time has not run out.
  if (Prefs::HasKey(availableKey)) available = Prefs::GetInt(availableKey) == 1;
  ShowCountdown(!available);
  if (auto* sprite = GetComponent<platform::UISprite>())
    sprite->SetColor(available && !contentMissing ? platform::Color(1.0f, 1.0f, 1.0f, 1.0f)
                                                  : platform::Color(0.5f, 0.5f, 0.5f, 1.0f));
  // A locked category can still be opened while video refills are left, because the video is
  // offered inside the quiz. It is blocked when refills are 0 and the available flag is 0 or
  // missing.
  SetTouchable(!Prefs::HasKey(numAd) || Prefs::GetInt(numAd) != 0 ||
               (Prefs::HasKey(availableKey) && Prefs::GetInt(availableKey) != 0));
}

void QuizCategoryItem::UpdateRewardLabel() {
  if (!rewardLabel) return;
  rewardLabel->SetText(std::to_string(categoryReward));
  // The reward is paid once, so its badge goes when all levels are completed.
  if (currentLvls == numberLevels)
    if (platform::Transform* badge = rewardLabel->transform->Parent()) badge->gameObject->SetActive(false);
}

void QuizCategoryItem::CheckLastTimeOnStart() {
  currentDate = platform::Clock::Now();
  const std::string timeKey = QuizKeys::Time(CategoryName());
  if (!Prefs::HasKey(timeKey)) return;
  auto stored = platform::TimeStampText::Read(Prefs::GetString(timeKey));
  if (!stored) {
    // An unreadable moment would keep the category locked for good: the lock counts as over.
    platform::Log::Warning("Quiz: the lock time of " + CategoryName() + " is unreadable; the lock counts as over");
  } else {
    savedDate = *stored;
    if (savedDate == currentDate) return;
    difference = currentDate - savedDate;
  }
  // An unreadable time is tested first because difference was not computed for it. If the lock is
  // over, attempts are restored here, so Quiz already finds them full.
  if (!stored || difference.TotalSeconds() >= static_cast<double>(delay)) {
    available = true;
    Prefs::SetInt(QuizKeys::Available(CategoryName()), 1);
    Prefs::SetInt(QuizKeys::Attempts(CategoryName()), QuizKeys::kAttempts);
    const std::string numAd = QuizKeys::NumAd(CategoryName());
    if (Prefs::HasKey(numAd) && Prefs::GetInt(numAd) == 0) Prefs::SetInt(numAd, QuizKeys::kVideoRefills);
    ShowCountdown(false);
  } else {
    available = false;
    ShowCountdown(true);
  }
}

void QuizCategoryItem::Update() {
  if (available) return;
  currentDate = platform::Clock::Now();
  difference = currentDate - savedDate;
  UpdateTimer();
}

void QuizCategoryItem::UpdateTimer() {
  const double remaining = static_cast<double>(delay) - difference.TotalSeconds();
  if (remaining > 0.0) {
    if (timeLable) timeLable->SetText(economy::RewardedVideoController::SecondsToTime(static_cast<float>(remaining)));
    return;
  }
  Unlock();
}

// Ends the lock while the entry is on screen, writing the same keys that Quiz reads in Start.
void QuizCategoryItem::Unlock() {
  ShowCountdown(false);
  SetTouchable(true);
  const std::string& n = CategoryName();
  Prefs::SetInt(QuizKeys::NumAd(n), QuizKeys::kVideoRefills);
  Prefs::SetInt(QuizKeys::Available(n), 1);
  Prefs::SetInt(QuizKeys::Attempts(n), QuizKeys::kAttempts);
  available = true;
}

void QuizCategoryItem::ShowCountdown(bool on) {
  if (!timeLable) return;
  if (platform::Transform* container = timeLable->transform->Parent())
    if (container->gameObject->ActiveSelf() != on) container->gameObject->SetActive(on);
}

void QuizCategoryItem::SetTouchable(bool on) {
  // Missing content overrides the request, so no lock change can make such an entry touchable.
  if (auto* widget = GetComponent<platform::Widget>()) widget->raycastTarget = on && !contentMissing;
}

void QuizCategoryItem::OnClick() {
  if (contentMissing) return;
  // Quiz::Start reads the reward from this key, so it has to be stored before the category is
  // opened.
  Prefs::SetInt(QuizKeys::kReward, categoryReward);
  if (shell::Game* game = shell::Game::I.Get())
    game->OpenQuizCategory(CategoryName());
  else
    platform::Log::Error("Quiz: no shell to open the levels of " + CategoryName());
}

}  // namespace quiz
