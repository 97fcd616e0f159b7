#pragma once
// The symmetry puzzle's scene: a run of levels on the fine board. Each level shows one half of
// a figure; the player strokes its mirror half onto the sequins, and a level is solved when
// the sequins near the level's hidden markers are turned (FigureComplete). The run's length
// and the lock item it unlocks come from the lock item that sent the player here
// ("LevelNumber", "CurrentLockItem"); the very first visit starts on the guided training
// level; five hints a visit show the markers, the last two for a rewarded video.
// One class (with its .cpp, about 400 lines): the run, the level loading, the sorting of the
// board for the test and the hints all share the current level and the delayed checks.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "puzzles/symmetry/symmetry_rule.h"

namespace platform {
class Camera;
class GameObject;
class UILabel;
class UITweener;
}  // namespace platform

namespace board {
class SequinsController;
}

namespace puzzles {

class SymmetryLevel;

class Symmetry : public platform::Component {
 public:
  static inline platform::Ref<Symmetry> I;

  static constexpr const char* kLevelNumberKey = "LevelNumber";
  static constexpr const char* kCurrentLockItemKey = "CurrentLockItem";
  static constexpr const char* kTrainingKey = "Training";
  static constexpr const char* kMenuStateKey = "MenuState";
  static constexpr int kMenuStateSymmetry = 6;
  // A sequin this near a marker's board point (world units) must be turned.
  static constexpr float kMarkerReach = 0.3f;

  int maxLvlCount = 100;
  int HintNumber = 5;
  platform::Ref<platform::GameObject> winDialog, congratsDialog;
  platform::Ref<platform::UITweener> bgTween, dialogTween;
  platform::Ref<platform::UILabel> levelLable;
  platform::Ref<platform::GameObject> hintDialog;
  platform::Ref<platform::UILabel> hintLabel;
  platform::Color side1Color = platform::Color::White();
  platform::Color side2Color = platform::Color::Black();
  platform::Ref<platform::Camera> mainCam;
  float z = 0.0f;
  platform::Ref<platform::GameObject> lvlContainer;
  // Shown while the training level is (its note), and otherwise (the usual prompt).
  platform::Ref<platform::GameObject> trainingNote, promptNote;
  bool play = true;
  std::string locationsPath = "SymmetryPrefabs/";
  std::string itemPrefix = "Lvl (2\u0445" "2) #";
  // The level label's word ("Level ") from the text table; the scene sets it.
  std::string levelWord = "Level ";

  // Run-time state.
  std::vector<int> lvlIndexes;
  int currentLevel = 0;
  int levelCounter = 1;
  int levelNumber = 0;
  bool HintWasUsed = false;
  std::vector<platform::Ref<platform::GameObject>> points;
  std::vector<platform::Ref<platform::GameObject>> sequinsRotate, sequinsNoRotate;
  platform::Ref<platform::GameObject> trainingLevel, currentLevelObject;
  platform::Ref<board::SequinsController> sController;
  // Levels the editor built in this scene.
  std::vector<platform::Ref<platform::GameObject>> lvl;

  // Raised after NextLevel stored the end of the run (the lock item is unlocked): the scene
  // leaves for the picture lists.
  platform::Event<> onRunFinished;

  // The resource path of level k.
  std::string LevelPath(int k) const;
  // How many level resources there are from 0 on without a gap.
  static int CountLevels(const std::string& locationsPath, const std::string& itemPrefix);

  void UpdateSequins();
  void NextLevel();
  void ShowHint();
  void ShowHintWithAd();
  void CloseHintDialog();
  void GiveHints();
  // The counts of the symmetry test on the board as it is now.
  SymmetryCounts Count() const;
  bool CheckSymmetry() const { return FigureComplete(Count()); }
  void CheckWin();
  // The run is over once the last level is solved.
  bool RunFinished() const { return levelCounter >= levelNumber; }
  // The board point (on the plane z) under a level object.
  platform::Vector2 MarkerScreenPoint(const platform::GameObject& marker) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::GameObject* LoadLevel(int k);
  int DrawLevel();
  void UpdateLevelLabel();
  void UpdateHintLabel();
  void UpdateNotes();
  void ScheduleChecks();
  void SetShown(const platform::Ref<platform::GameObject>& o, bool shown);
  SymmetryLevel* CurrentLevel() const;
};

}  // namespace puzzles
