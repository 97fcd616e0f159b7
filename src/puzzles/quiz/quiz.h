#pragma once
// The picture quiz of the scene "Quiz": every sequin of the fine board rests on a plain colour
// and carries one picture of the category on its other face. The player uncovers parts of it
// with at most three strokes, each stopped after maxSequins sequins, then taps one of four
// answers. Fewer strokes earn more stars; a wrong answer costs one of five attempts of the
// category, and the last one locks the category for `delay` seconds or until a rewarded video.
// The first solve of a category's last level pays its coin reward.
// One class on purpose (with its .cpp, about 500 lines): the stroke counting, the answers, the
// lock and the reveal sweep all work on the same level state and the same scene objects, and
// the shell and the scene reach it by these fields; the keys and category numbers are in
// quiz_keys, the content in quiz_level_helper.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/store/date_time.h"
#include "puzzles/quiz/quiz_keys.h"
#include "puzzles/quiz/quiz_level_helper.h"
#include "shell/quiz_stars.h"

namespace platform {
class GameObject;
class Texture2D;
class UITweener;
class UILabel;
class UISprite;
}  // namespace platform

namespace board {
class SequinsController;
}

namespace quiz {

class Quiz : public platform::Component, public shell::IQuizStars {
 public:
  static inline platform::Ref<Quiz> I;

  // ---- configured in the scene ----
  int maxSequins = 0;
  std::vector<platform::Ref<platform::UILabel>> answers;  // each label's parent is its button
  platform::Ref<platform::UILabel> levelLable;
  platform::Ref<platform::GameObject> winDialog;
  std::vector<platform::Ref<platform::GameObject>> winStars;
  platform::Ref<platform::UITweener> bgTween, dialogTween;
  platform::Ref<platform::GameObject> congratsDialog;
  std::vector<platform::Ref<platform::GameObject>> congratsStars;
  platform::Ref<platform::GameObject> winNextButton, winMenuButton;
  platform::Ref<platform::GameObject> losebg;
  platform::Ref<platform::UISprite> attemptsObj;
  platform::Ref<platform::UILabel> attemptsLabel, attemptsTime;
  platform::Ref<platform::GameObject> adSprite;
  platform::Ref<platform::GameObject> loseGlow;
  platform::Ref<platform::UITweener> glowTween;
  platform::Ref<platform::GameObject> attemptsDialogAd;
  platform::Color side1Color{0.92f, 0.90f, 0.98f};
  platform::Color side2Color = platform::Color::White();
  platform::Ref<platform::UILabel> categoryRewardLabel;
  platform::Ref<platform::GameObject> categoryRewardContainer;
  int delay = 3600;
  std::string locationsPath = kLocationsPath;
  std::string itemPrefix = kItemPrefix;
  // Shown instead of the level when the category's content cannot be played.
  platform::Ref<platform::GameObject> unavailableNote;

  // ---- run-time state ----
  LvlType currentLvlType;
  int currentType = 0;
  int currentLevel = 0;
  int counterSequins = 0;
  int counterTouches = 0;
  std::vector<platform::GameObject*> lastRotate;
  std::vector<int> lastIndexes;
  int stars = 0;
  int attempts = 3;
  bool available = true;
  int numAd = 0;
  int categoryRewardAmount = QuizKeys::kDefaultReward;
  int totalLvls = 30;
  int categoryComplete = 0;
  platform::Ref<board::SequinsController> sController;
  bool rotate = false;
  float lerpAngle = 0.0f;
  int state = 0;  // what the sweep leads to: 0 nothing, 1 win dialog, 2 category-complete dialog
  platform::DateTime currentDate, savedDate;
  platform::TimeSpan difference;

  // The category's stored name ("QuizMode") that prefixes its keys.
  const std::string& CategoryName() const { return categoryName; }
  // The category's content could be loaded and has enough pictures to play.
  bool ContentReady() const { return contentReady; }
  // The answer of the level being played.
  std::string CorrectAnswer() const;

  void UpdateLevel();
  void CheckAnswer(const std::string& label, platform::GameObject* button);
  void GiveAttempsForAd();
  void GiveYes();
  void GiveNo();
  void SaveStars() override;
  void SaveModeAndGoToMain();
  void SaveModeAndGoToMainCategories();
  void UpdateLastTime();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool LoadLevelByIndex(int lvlIndex);
  void Win();
  void FinnishCategory();
  void Lose();
  void UpdateAchievements(int previousStars);
  void ShowWinDialog();
  void ShowCongratsDialog();
  void UpdateTimer();
  void LevelOn();
  void CheckLastTimeOnStart();
  void GiveAttemps();
  void CloseLevel();
  void PlayGlowTween();
  void EnableAnswerButtons();
  void SetAnswersTouchable(bool on);
  bool Same(int index) const;
  bool ExistInList(platform::GameObject* obj) const;
  void CountStrokes();
  void SweepStep();
  void ShowAttempts();
  void LeaveTo(bool levelGrid);
  void ShowUnavailable(const std::string& why);
  static std::string PictureName(const std::shared_ptr<platform::Texture2D>& picture);

  std::string categoryName;
  bool contentReady = false;
  bool solved = false;  // answered right: the strokes no longer count until the next level
  std::unordered_set<platform::GameObject*> counted;  // lastRotate, for the per-frame lookup
  platform::EventHandle videoHandle;
};

}  // namespace quiz
