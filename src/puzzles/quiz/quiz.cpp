/*
 * Plays one quiz category from the progress kept in Prefs. Start loads the pictures, and
 * UpdateLevel lays out the picture of currentLevel with its answers. After that, Update counts
 * strokes, runs the lock countdown and moves the reveal sweep each frame. A tap enters at
 * CheckAnswer and leads to Win, FinnishCategory or Lose; the two winning paths just set state and
 * rotate, and SweepStep opens the matching dialog when the sweep ends. The lock lives in
 * available, savedDate and numAd, with copies in Prefs so that it outlasts the scene, and LevelOn
 * ends it after the delay or a video.
 */
#include "puzzles/quiz/quiz.h"

#include <algorithm>

#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "board/tilt_rule.h"
#include "economy/achievement_progress.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/store/clock.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"
#include "platform/store/time_stamp_text.h"
#include "platform/ui/tweener.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "puzzles/quiz/quiz_texts.h"
#include "services/ads_manager.h"
#include "services/scene_controller.h"
#include "shell/game.h"
#include "shell/interstitial_ads.h"

namespace quiz {

using board::SequinsController;
using platform::GameObject;
using platform::Log;
using platform::Prefs;

namespace {

void Show(const platform::Ref<GameObject>& o, bool on) {
  if (o && o->ActiveSelf() != on) o->SetActive(on);
}

// Yields null for an unset label or one without a parent, so callers test the result or pass it
// through Show, which ignores null.
GameObject* ButtonOf(const platform::Ref<platform::UILabel>& label) {
  if (!label) return nullptr;
  platform::Transform* parent = label->transform->Parent();
  return parent ? parent->gameObject : nullptr;
}

}  // namespace

// ---- lifecycle ----

void Quiz::Awake() {
  I = this;
  shell::IQuizStars::current.Set(this, this);
  QuizLevelHelper::Register();
}

void Quiz::OnDestroy() {
  shell::IQuizStars::current.Release(this);
  if (videoHandle) services::AdsManager::OnRewardedVideoShown.Remove(videoHandle);
  if (I.Get() == this) I = nullptr;
}

void Quiz::Start() {
  if (board::Segmenting* board = board::Segmenting::I.Get()) {
    board->pattern = board::Segmenting::Pattern::mini;
    board->Change();
  }
  sController = SequinsController::I.Get();

  // The category the shell stored; a missing or unknown name plays the first category, said so.
  QuizMode mode = QuizMode::Auto;
  const std::string stored = Prefs::GetString(shell::Game::kQuizModeKey);
  if (auto parsed = shell::Game::ParseQuizMode(stored))
    mode = *parsed;
  else
    Log::Warning("Quiz: stored category \"" + stored + "\" is unknown; playing " + QuizKeys::Name(mode));
  categoryName = QuizKeys::Name(mode);

  // A category without a stored count starts with kAttempts; a stored 0 is kept as 0, which is why
  // the key is tested rather than the value.
  attempts = Prefs::HasKey(QuizKeys::Attempts(categoryName)) ? Prefs::GetInt(QuizKeys::Attempts(categoryName))
                                                               : QuizKeys::kAttempts;
  ShowAttempts();
  currentLevel = Prefs::GetInt(QuizKeys::Level(categoryName), 0);
  currentType = QuizKeys::Value(mode);
  // The content has to be loaded before the stored level is checked, because the valid range is
  // the number of pictures that were really found.
  contentReady = LoadLevelByIndex(QuizKeys::ResourceIndex(currentType));
  if (contentReady && (currentLevel < 0 || currentLevel >= static_cast<int>(currentLvlType.lvl.size()))) {
    Log::Warning("Quiz: stored level " + std::to_string(currentLevel) + " of " + categoryName +
                 " is outside its " + std::to_string(currentLvlType.lvl.size()) + " levels; playing level 1");
    // UpdateLevel indexes the picture list with currentLevel unchecked, so an out-of-range value
    // must not get past this point.
    currentLevel = 0;
  }
  // Side 1 gets the plain colour and no picture, once for the whole category; UpdateLevel puts
  // each level's picture on side 0.
  if (board::Segmenting* board = board::Segmenting::I.Get()) board->SetTexture(nullptr, 1, side1Color);
  if (!contentReady) {
    ShowUnavailable("its content is missing or too small");
    return;
  }
  UpdateLevel();
  numAd = Prefs::GetInt(QuizKeys::NumAd(categoryName), 0);
  // A stored 1 skips the time check. A category never locked has no time key either, so the check
  // returns at once and available keeps its default of true.
  if (!Prefs::HasKey(QuizKeys::Available(categoryName)) || Prefs::GetInt(QuizKeys::Available(categoryName)) == 0)
    CheckLastTimeOnStart();
  // Has to follow UpdateLevel, which sets canRotate to true; closing first would leave a locked
  // board playable.
  if (!available) CloseLevel();
  categoryRewardAmount = Prefs::GetInt(QuizKeys::kReward, QuizKeys::kDefaultReward);
  if (categoryRewardLabel) categoryRewardLabel->SetText(std::to_string(categoryRewardAmount));
  Show(categoryRewardContainer, false);
  totalLvls = static_cast<int>(currentLvlType.lvl.size());
  categoryComplete = Prefs::GetInt(QuizKeys::CategoryComplete(categoryName), 0);
  Show(winNextButton, true);
  Show(winMenuButton, false);
}

// Fills currentLvlType from the category template and reports whether it can be played. Missing
// pictures are dropped, so level numbers run over the pictures that remain. On false the list may
// be partly filled, and contentReady keeps the other methods away from it.
bool Quiz::LoadLevelByIndex(int lvlIndex) {
  const std::string path = locationsPath + itemPrefix + std::to_string(lvlIndex);
  GameObject* object = platform::Resources::Load<GameObject>(path);
  QuizLevelHelper* helper = object ? object->GetComponent<QuizLevelHelper>() : nullptr;
  if (!helper) {
    Log::Error("Quiz: no category template with a QuizLevelHelper at \"" + path + "\"");
    return false;
  }
  currentLvlType.name = helper->currentLvlType.name;
  currentLvlType.lvl.clear();
  for (const auto& picture : helper->currentLvlType.lvl)
    if (picture) currentLvlType.lvl.push_back(picture);
  if (currentLvlType.lvl.size() != helper->currentLvlType.lvl.size())
    Log::Warning("Quiz: " + std::to_string(helper->currentLvlType.lvl.size() - currentLvlType.lvl.size()) +
                 " pictures of \"" + path + "\" are missing; the category plays without them");
  if (static_cast<int>(currentLvlType.lvl.size()) < kMinimumPictures) {
    Log::Error("Quiz: \"" + path + "\" has " + std::to_string(currentLvlType.lvl.size()) +
               " pictures; a category needs at least " + std::to_string(kMinimumPictures));
    return false;
  }
  return true;
}

void Quiz::ShowUnavailable(const std::string& why) {
  Log::Error("Quiz: category " + categoryName + " cannot be played: " + why);
  // With contentReady false, Update never runs the countdown, so this state is not ended by the
  // timer as an ordinary lock would be.
  available = false;
  for (const auto& label : answers) Show(platform::Ref<GameObject>(ButtonOf(label)), false);
  Show(unavailableNote, true);
  if (levelLable) levelLable->SetText("");
  if (SequinsController* c = sController.Get()) {
    c->canRotate = false;
    c->RotateAllDown();
  }
}

// ---- a level ----

std::string Quiz::PictureName(const std::shared_ptr<platform::Texture2D>& picture) {
  return picture ? picture->name : std::string();
}

std::string Quiz::CorrectAnswer() const {
  // After the last level is solved currentLevel equals the list size, so this range is really left
  // and the answer is then empty.
  if (currentLevel < 0 || currentLevel >= static_cast<int>(currentLvlType.lvl.size())) return {};
  return PictureName(currentLvlType.lvl[currentLevel]);
}

void Quiz::SetAnswersTouchable(bool on) {
  for (const auto& label : answers)
    if (GameObject* button = ButtonOf(label))
      if (auto* w = button->GetComponent<platform::Widget>()) w->raycastTarget = on;
}

// CheckAnswer switches off the button that was tapped, so each new deal has to bring all of them
// back.
void Quiz::EnableAnswerButtons() {
  for (const auto& label : answers) Show(platform::Ref<GameObject>(ButtonOf(label)), true);
}

// True when an index is already taken, either by the right answer or by a wrong one drawn earlier
// for this level.
bool Quiz::Same(int index) const {
  return index == currentLevel || std::find(lastIndexes.begin(), lastIndexes.end(), index) != lastIndexes.end();
}

bool Quiz::ExistInList(GameObject* obj) const { return counted.count(obj) != 0; }

// Deals the current level afresh: new answers, no strokes used, board covered, dialog closed.
// currentLevel must be inside the picture list; Win hides winNextButton after the last level,
// where the next index would fall outside it.
void Quiz::UpdateLevel() {
  if (!contentReady) return;
  const int levels = static_cast<int>(currentLvlType.lvl.size());
  SetAnswersTouchable(true);
  if (SequinsController* c = sController.Get()) c->ClearFingers();
  EnableAnswerButtons();
  lastRotate.clear();
  counted.clear();
  solved = false;

  if (levelLable)
    levelLable->SetText(DeviceText("Quiz_Level") + " " + std::to_string(currentLevel + 1) + "/" +
                        std::to_string(levels));

  lastIndexes.clear();
  const int slots = static_cast<int>(answers.size());
  // The right answer's slot is drawn first and the loop below fills the others around it.
  const int right = slots > 0 ? platform::Random::Range(0, slots) : 0;
  if (right < slots && answers[right]) answers[right]->SetText(CorrectAnswer());
  // Wrong answers: different levels of the category. There are at least three others, so the
  // draw ends; a category of exactly four offers all four.
  for (int i = 0; i < slots; ++i) {
    if (i == right) continue;
    int index = currentLevel;
    // Drawn indexes plus the right one must be fewer than the levels, or no free index exists and
    // the draw would never end. With 4 levels, the three wrong slots test 1, 2 and 3 against 4 and
    // all draw; a fifth slot would test 4 and skip the draw.
    if (static_cast<int>(lastIndexes.size()) + 1 < levels) {
      do index = platform::Random::Range(0, levels);
      while (Same(index));
    }
    lastIndexes.push_back(index);
    if (answers[i]) answers[i]->SetText(PictureName(currentLvlType.lvl[index]));
  }

  if (board::Segmenting* board = board::Segmenting::I.Get())
    board->SetTexture(currentLvlType.lvl[currentLevel], 0, side2Color);
  counterSequins = 0;
  counterTouches = 0;
  if (SequinsController* c = sController.Get()) {
    c->SetEnabled(true);
    c->canRotate = true;
    c->RotateAllDown();
  }
  for (const auto& tween : {bgTween, dialogTween})
    if (tween) {
      tween->ResetToBeginning();
      tween->SetEnabled(true);
    }
  Show(winDialog, false);
  for (const auto& s : winStars) Show(s, false);
  // In normal play stars is 0 here, so this creates the key of a level seen for the first time and
  // leaves an earlier result alone.
  SaveStars();
}

// ---- every frame ----

void Quiz::Update() {
  CountStrokes();
  if (!available && contentReady) {
    // The countdown is recomputed from the clock and savedDate rather than summed per frame, so
    // time spent outside the scene counts too.
    currentDate = platform::Clock::Now();
    difference = currentDate - savedDate;
    UpdateTimer();
  }
  if (rotate) SweepStep();
}

// Turns sequin rotations into strokes. A sequin counts once per level, when its z rotation is
// first seen at zero or above. After a win nothing is counted, so the sequins turned by the reveal
// sweep do not look like strokes.
void Quiz::CountStrokes() {
  SequinsController* c = sController.Get();
  if (!c || solved || !contentReady) return;
  for (const auto& o : c->objs) {
    GameObject* sequin = o.Get();
    if (!sequin || sequin->transform.Rotation().z < 0.0f || ExistInList(sequin)) continue;
    ++counterSequins;
    lastRotate.push_back(sequin);
    counted.insert(sequin);
  }
  const bool touching = !c->fingers.empty();
  // The limit stops the board while the finger is still down; the stroke itself is closed further
  // below, once the finger is lifted.
  if (counterSequins >= maxSequins && touching) c->canRotate = false;
  // Lifting the finger ends a stroke if it turned at least one sequin, so a touch that uncovers
  // nothing costs no stroke.
  if (counterSequins > 0 && !touching) c->canRotate = false;
  // Closes a finished stroke. With counterTouches at 0 or 1 the board opens again for the next
  // one; at 2 the third stroke is counted, the board stays shut and the count rests at 3. Testing
  // available keeps a locked category from reopening its board here.
  if (!c->canRotate && !touching && counterTouches <= 2 && available) {
    if (counterTouches <= 1) c->canRotate = true;
    counterSequins = 0;
    counterTouches += 1;
  }
}

// Moves the tilt point up the screen and poses the sequins around it, one step per call, until
// four fifths of the height is reached.
void Quiz::SweepStep() {
  SequinsController* c = sController.Get();
  if (!c) {
    rotate = false;
    return;
  }
  const int height = c->ScreenHeight();
  // Covers 2% of the remaining way to a target 200 above the screen height. For a height of 1000
  // it starts at 200, goes to 220 next and passes the stop at 800 after about 46 calls. Easing
  // towards the stop itself would only creep closer to it.
  lerpAngle += (static_cast<float>(height) + 200.0f - lerpAngle) * 0.02f;
  c->mainPos = c->BoardPoint({static_cast<float>(c->ScreenWidth() / 2), lerpAngle});
  for (const auto& o : c->objs)
    if (o) board::TiltRule::Pose(o->transform, c->mainPos, 0.2f, platform::Random::Range(-0.2f, 0.2f));
  c->CheckActive();
  if (lerpAngle >= static_cast<float>(height - height / 5)) {
    // Cleared at once, so that this block runs a single time per sweep and the dialog is scheduled
    // once.
    rotate = false;
    if (state == 1) Invoke("ShowWinDialog", 1.0f, [this] { ShowWinDialog(); });
    if (state == 2) Invoke("ShowCongratsDialog", 1.0f, [this] { ShowCongratsDialog(); });
    state = 0;
  }
}

// ---- answers ----

void Quiz::CheckAnswer(const std::string& label, GameObject* button) {
  // An answer counts only after at least one finished stroke. The solved test stops a second tap
  // from winning the level twice while the sweep runs.
  if (counterTouches == 0 || !available || !contentReady || solved) return;
  if (label == CorrectAnswer()) {
    // The last level goes to FinnishCategory until the category is complete; later solves of it
    // are ordinary wins and pay no reward. With 30 levels that is index 29.
    if (currentLevel < static_cast<int>(currentLvlType.lvl.size()) - 1 || categoryComplete == 1)
      Win();
    else
      FinnishCategory();
    // Win and FinnishCategory have already raised currentLevel, so the value stored is the number
    // of the solved level counted from 1: solving index 0 stores 1. Replaying an earlier level
    // never lowers it.
    if (!Prefs::HasKey(QuizKeys::Completed(categoryName)) ||
        Prefs::GetInt(QuizKeys::Completed(categoryName)) < currentLevel)
      Prefs::SetInt(QuizKeys::Completed(categoryName), currentLevel);
  } else {
    const int before = attempts;
    attempts -= 1;
    // Stored before the outcome is handled, so leaving the scene does not give the attempt back.
    Prefs::SetInt(QuizKeys::Attempts(categoryName), attempts);
    // Tests the count before the deduction: from 2 the player goes on with 1 left, from 1 the
    // category locks.
    if (before < 2) {
      Show(adSprite, false);
      if (attemptsLabel) Show(platform::Ref<GameObject>(attemptsLabel->gameObject), false);
      Lose();
    } else {
      ShowAttempts();
      PlayGlowTween();
    }
  }
  if (button) button->SetActive(false);
}

void Quiz::ShowAttempts() {
  if (attemptsLabel) attemptsLabel->SetText(std::to_string(std::max(attempts, 0)));
  // One attempt is a fifth of the bar, so 3 attempts fill 0.6 and 5 fill it whole.
  if (attemptsObj) attemptsObj->SetFillAmount(static_cast<float>(attempts) * 0.2f);
}

void Quiz::PlayGlowTween() {
  Show(loseGlow, true);
  if (glowTween) {
    glowTween->ResetToBeginning();
    glowTween->PlayForward();
  }
}

void Quiz::Win() {
  SetAnswersTouchable(false);
  solved = true;
  state = 1;
  rotate = true;
  const int height = sController ? sController->ScreenHeight() : 0;
  lerpAngle = static_cast<float>(height / 5);
  // One stroke gives 3 stars, two give 2 and three give 1.
  stars = std::clamp(4 - counterTouches, 1, 3);
  for (int i = 0; i < static_cast<int>(winStars.size()); ++i) Show(winStars[i], i < stars);
  const std::string key = QuizKeys::Stars(currentLevel + 1, currentType);
  // The old result has to be read before SaveStars overwrites it, or no improvement would be seen.
  UpdateAchievements(Prefs::HasKey(key) ? Prefs::GetInt(key) : 0);
  if (totalLvls == currentLevel + 1) {
    Show(winNextButton, false);
    Show(winMenuButton, true);
  }
  SaveStars();
  // The solved level is saved above with its stars. Setting them to 0 before moving on makes the
  // second SaveStars create the next level's key empty instead of handing it this result.
  stars = 0;
  if (sController) sController->canRotate = false;
  currentLevel += 1;
  SaveStars();
}

// The first solve of the last level. It works like Win, but there is no next level to create a key
// for: currentLevel ends past the list, where SaveStars returns without writing.
void Quiz::FinnishCategory() {
  SetAnswersTouchable(false);
  solved = true;
  state = 2;
  rotate = true;
  const int height = sController ? sController->ScreenHeight() : 0;
  lerpAngle = static_cast<float>(height / 5);
  stars = std::clamp(4 - counterTouches, 1, 3);
  for (int i = 0; i < static_cast<int>(congratsStars.size()); ++i) Show(congratsStars[i], i < stars);
  const std::string key = QuizKeys::Stars(currentLevel + 1, currentType);
  UpdateAchievements(Prefs::HasKey(key) ? Prefs::GetInt(key) : 0);
  SaveStars();
  if (sController) sController->canRotate = false;
  currentLevel += 1;
  // Set in memory and in Prefs, so neither a replay in this scene nor a later visit comes back
  // here and pays the reward again.
  categoryComplete = 1;
  Prefs::SetInt(QuizKeys::CategoryComplete(categoryName), 1);
  Show(categoryRewardContainer, true);
  if (auto* store = economy::RewardedVideoController::Instance.Get())
    store->AddCurrency(categoryRewardAmount, economy::TypeOfCurrency::Coins, -1);
  else
    Log::Warning("Quiz: no currency store in the scene; the category reward of " +
                 std::to_string(categoryRewardAmount) + " coins is not paid");
}

// Raised from the level's stored stars to the new ones: a first solve counts a solved level, a
// first two- or three-star result the two-star achievement, a first three-star result the
// three-star one. The achievements window recounts them all from the stored stars anyway.
void Quiz::UpdateAchievements(int previousStars) {
  // Compares with the member stars, so it must run after stars is set and before Win clears it.
  // Going from 1 stored star to 3 raises both the two-star and the three-star achievement, but not
  // the solved count.
  economy::IAchievementProgress* progress = economy::IAchievementProgress::current.Get();
  if (!progress) return;
  if (previousStars < 1 && stars >= 1) progress->AddLevel(economy::TypeAchive::QuizAllLevelsComplete, 1);
  if (previousStars < 2 && stars >= 2) progress->AddLevel(economy::TypeAchive::Quiz2StarComplete, 1);
  if (previousStars < 3 && stars >= 3) progress->AddLevel(economy::TypeAchive::Quiz3StarComplete, 1);
}

void Quiz::ShowWinDialog() {
  Show(winDialog, true);
  for (const auto& tween : {bgTween, dialogTween})
    if (tween) {
      tween->ResetToBeginning();
      tween->PlayForward();
    }
  shell::ShowPacedInterstitial();
}

void Quiz::ShowCongratsDialog() {
  Show(congratsDialog, true);
  shell::ShowPacedInterstitial();
}

void Quiz::SaveStars() {
  // Past the last level (after the category's last solve) there is no level to keep.
  if (!contentReady || currentLevel < 0 || currentLevel >= static_cast<int>(currentLvlType.lvl.size())) return;
  const std::string key = QuizKeys::Stars(currentLevel + 1, currentType);
  // Keeps the best result: a replay with 1 star leaves a stored 3 untouched. A missing key is
  // written even for 0 stars.
  if (Prefs::HasKey(key) && Prefs::GetInt(key) >= stars) return;
  Prefs::SetInt(key, stars);
  Prefs::SetInt(QuizKeys::State(currentLevel + 1, currentType), 0);
}

// ---- the lock ----

void Quiz::Lose() {
  if (sController) sController->canRotate = false;
  Show(losebg, true);
  available = false;
  // Sets savedDate to now before the next Update measures from it; an older moment could end the
  // new lock at once.
  UpdateLastTime();
  CloseLevel();
  Prefs::SetInt(QuizKeys::NumAd(categoryName), numAd);
  Prefs::SetInt(QuizKeys::Available(categoryName), 0);
  if (attemptsObj) attemptsObj->SetFillAmount(0.0f);
}

void Quiz::UpdateLastTime() {
  currentDate = platform::Clock::Now();
  // The same moment goes to Prefs and to savedDate, so the countdown after a reload continues the
  // one shown here.
  Prefs::SetString(QuizKeys::Time(categoryName), platform::TimeStampText::Write(currentDate));
  savedDate = currentDate;
}

void Quiz::CloseLevel() {
  Show(losebg, true);
  GameObject* label = attemptsLabel ? attemptsLabel->gameObject : nullptr;
  if (label) label->SetActive(false);
  // With no video refills left the attempts count is shown beside the countdown; otherwise
  // adSprite takes its place.
  if (numAd <= 0) {
    if (label) label->SetActive(true);
    ShowAttempts();
    if (attemptsTime) attemptsTime->gameObject->SetActive(true);
  } else {
    if (attemptsTime) attemptsTime->gameObject->SetActive(true);
    Show(adSprite, true);
  }
  if (sController) sController->canRotate = false;
}

void Quiz::UpdateTimer() {
  // With a delay of 3600 and 600 seconds gone, 3000 remain. At zero the level opens and the video
  // refills are restored as well.
  const double remaining = static_cast<double>(delay) - difference.TotalSeconds();
  if (remaining > 0.0) {
    if (attemptsTime)
      attemptsTime->SetText(DeviceText("Quiz_FreeIn") + " " +
                            economy::RewardedVideoController::SecondsToTime(static_cast<float>(remaining)));
    return;
  }
  LevelOn();
  numAd = QuizKeys::kVideoRefills;
  Prefs::SetInt(QuizKeys::NumAd(categoryName), numAd);
}

void Quiz::LevelOn() {
  EnableAnswerButtons();
  Show(losebg, false);
  if (attemptsLabel) attemptsLabel->gameObject->SetActive(true);
  available = true;
  if (attemptsTime) attemptsTime->gameObject->SetActive(false);
  Show(adSprite, false);
  attempts = QuizKeys::kAttempts;
  Prefs::SetInt(QuizKeys::Attempts(categoryName), attempts);
  ShowAttempts();
  // The level is dealt anew, so the player gets fresh strokes and a new draw of answers along with
  // the attempts.
  UpdateLevel();
}

// Decides at load whether an earlier lock has run out. With a delay of 3600, a lock set 4000
// seconds ago opens with full attempts, while one set 600 seconds ago stays and Update counts on
// from savedDate.
void Quiz::CheckLastTimeOnStart() {
  currentDate = platform::Clock::Now();
  const std::string timeKey = QuizKeys::Time(categoryName);
  if (!Prefs::HasKey(timeKey)) return;
  auto stored = platform::TimeStampText::Read(Prefs::GetString(timeKey));
  if (!stored) {
    // An unreadable moment would keep the category locked for good; the category list counts
    // it as long past too.
    Log::Warning("Quiz: the lock time of " + categoryName + " is unreadable; the lock counts as over");
  } else {
    savedDate = *stored;
    if (savedDate == currentDate) return;
    difference = currentDate - savedDate;
  }
  // An unreadable time has to be tested first, since difference was not computed for it.
  if (!stored || difference.TotalSeconds() >= static_cast<double>(delay)) {
    available = true;
    Prefs::SetInt(QuizKeys::Available(categoryName), 1);
    Prefs::SetInt(QuizKeys::Attempts(categoryName), QuizKeys::kAttempts);
    attempts = QuizKeys::kAttempts;
    ShowAttempts();
    if (Prefs::HasKey(QuizKeys::NumAd(categoryName)) && Prefs::GetInt(QuizKeys::NumAd(categoryName)) == 0)
      Prefs::SetInt(QuizKeys::NumAd(categoryName), QuizKeys::kVideoRefills);
  } else {
    available = false;
  }
}

// ---- refills by video ----

void Quiz::GiveAttempsForAd() {
  // The offer appears only while the category is locked and a refill is left.
  if (!available && numAd > 0) Show(attemptsDialogAd, true);
}

void Quiz::GiveNo() { Show(attemptsDialogAd, false); }

void Quiz::GiveYes() {
  // An earlier subscription is dropped first, so agreeing twice cannot give two refills for one
  // video.
  if (videoHandle) services::AdsManager::OnRewardedVideoShown.Remove(videoHandle);
  // The callback holds a Ref and tests it, so a video that ends after the quiz is gone does
  // nothing.
  platform::Ref<Quiz> self(this);
  videoHandle = services::AdsManager::OnRewardedVideoShown.Add([self] {
    if (self) self->GiveAttemps();
  });
  if (auto* store = economy::RewardedVideoController::Instance.Get())
    store->ShowVideoBanner();
  else
    Log::Warning("Quiz: no currency store in the scene; no video can be asked for");
}

void Quiz::GiveAttemps() {
  LevelOn();
  // Unsubscribed after one refill; otherwise any later rewarded video would refill this category
  // too.
  if (videoHandle) services::AdsManager::OnRewardedVideoShown.Remove(videoHandle);
  videoHandle = {};
  Show(attemptsDialogAd, false);
  numAd -= 1;
  Prefs::SetInt(QuizKeys::NumAd(categoryName), numAd);
  // The old lock time is still stored. Without this 1, Start would check it and lock the category
  // again until the delay is over.
  Prefs::SetInt(QuizKeys::Available(categoryName), 1);
  if (attemptsObj) attemptsObj->SetFillAmount(1.0f);
}

// ---- leaving ----

void Quiz::LeaveTo(bool levelGrid) {
  // With levelGrid false the stored toggle is left as it is.
  if (levelGrid) Prefs::SetInt(shell::Game::kModeToggleKey, 1);
  Prefs::SetInt(shell::Game::kMenuStateKey, static_cast<int>(shell::Game::MenuState::Quiz));
  SaveStars();
  if (auto* controller = services::SceneController::Instance.Get()) controller->ShowLoadingScreen();
  platform::SceneManager::LoadScene("Main");
}

void Quiz::SaveModeAndGoToMain() { LeaveTo(true); }
void Quiz::SaveModeAndGoToMainCategories() { LeaveTo(false); }

}  // namespace quiz
