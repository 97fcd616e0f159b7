#pragma once
// Runs the glass game: loads level "Glass/Aqua_Level_" + n (a stored random one after the
// last), resets attempts, starts water, level physics and the countdown at the first finished
// line, decides win and loss, shows the win panel with the ink-based reward and fireworks,
// pays, fades to the next level, paces interstitials (after wins of levels 3, 6, 8, 10, ... and
// every 10th loss) and keeps the hint count. Also the extras: undo of the last line and the
// replay of the last attempt.
//
// For the shop: PauseAttempt(true/false) stands time still and restores the attempt as it was;
// the skins and colours are Aqua_Glass::SetSkin, Aqua_WaterController::SetColor and
// Aqua_Draw::SetColor; ShowHint() shows the hint; curRewardMoney / curRewardCrytsal are the
// win reward and IncreaseReward_x3() triples it. onHintVideo / onTripleRewardVideo are what the
// hint button (with no hint left) and the triple-reward button do; left empty, those buttons
// are not offered.
// One class on purpose (with its .cpp, about 500 lines): every routine and button reads and
// writes the same attempt state (isStart, the countdown, the rewards, the fade), as the level
// flow describes it in one piece.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/vector2.h"

namespace platform {
class AudioSource;
class Camera;
class GameObject;
class ParticleSystem;
class UILabel;
class UISprite;
class Widget;
}  // namespace platform

namespace glass {

class Aqua_Glass;
class Aqua_Level;
class Aqua_Tube;

class Aqua_Controller : public platform::Component {
 public:
  static inline platform::Ref<Aqua_Controller> Instance;
  static constexpr const char* kCurrentLevelKey = "Aqua_Controller_CurrentLevel";
  static constexpr const char* kCountHintsKey = "Aqua_Controller_CountHits";
  static constexpr const char* kRandomLevelKey = "Aqua_Controller_CurrentRandomLevel";
  static constexpr const char* kLevelPath = "Glass/Aqua_Level_";
  // The glass world steps 200 times a second (the shell's scenes use 0.02 s).
  static constexpr float kFixedStep = 0.005f;
  // Half the width every level needs on screen (world units).
  static constexpr float kMinHalfWidth = 2.45f;

  bool isStart = false;
  int currentLevel = 1;
  int maxLevel = 30;
  platform::Ref<Aqua_Level> curLevel;
  platform::Ref<platform::UILabel> currentLevelLabelUI;
  platform::Ref<Aqua_Glass> glass, glass2;
  platform::Ref<Aqua_Tube> tube;
  bool isTimer = false;
  float timeGame = 20.0f;
  float timerGame = 20.0f;
  platform::Ref<platform::GameObject> timer;
  platform::Ref<platform::UILabel> timerUI;
  platform::Ref<platform::UISprite> blackScreen;
  float bsSpeed = 4.0f;
  float bsValue = 0.0f;
  std::vector<platform::Ref<platform::ParticleSystem>> fireworksParticles;
  platform::Ref<platform::AudioSource> fireworksSound;
  platform::Ref<platform::GameObject> containerWin;
  platform::Ref<platform::GameObject> btnIncreaseReward;
  platform::Ref<platform::UILabel> rewardMoneyUI, rewardCrytsalUI;
  platform::Ref<platform::UILabel> levelPassedlUI;
  platform::Ref<platform::Widget> btnNExtLevel;
  platform::Ref<platform::UILabel> rewardIncreaseMoneyUI, rewardIncreaseCrystalsUI;
  int curRewardMoney = 0, curRewardCrytsal = 0;
  platform::Ref<platform::UILabel> countHintsUI;
  platform::Ref<platform::GameObject> btnHint;
  int countLoses = 0;
  std::vector<platform::Ref<platform::Camera>> camerasForResize;
  platform::Ref<platform::AudioSource> soundCollision;
  // Extras: shown while the last line can be taken back / while there is an attempt to replay.
  platform::Ref<platform::GameObject> btnUndo, btnReplay;

  std::function<void()> onHintVideo;
  std::function<void()> onTripleRewardVideo;

  int countHints() const { return hints; }
  void setCountHints(int value);

  // Strokes of the last attempt that had lines (world units), for the replay.
  std::vector<std::vector<platform::Vector2>> lastAttemptStrokes;
  // Interstitials asked for so far (the wins' and the losses' pacing).
  int interstitialsRequested = 0;
  // Attempts lost and levels won since the game started (for the level proof and the tests).
  int lossesTotal = 0;
  int winsTotal = 0;
  bool IsWinning() const { return winRunning; }

  void BtnGame() { Init(); }
  void Init();
  void ResetLevel(bool firstInitLevel);
  void LoadLevel(int _level);
  void UnLoadLevel();
  void FirstCurveWasCreated();
  void GlassFilled();
  void GameOver(bool isWin);
  void BtnReset();
  void BtnNextLevelAfterWin();
  void IncreaseReward_x3();
  void ShowHint();
  void SetLevelSize(float value);
  void PlaySoundCollision();
  void ShowFireworks();
  void HideFireworks();
  void ShowIntBanner();
  void ClearPlayerPrefs();
  // Loads every level 1..maxLevel once; the numbers that failed.
  std::vector<int> CheckAllLevels();

  // The hint button: a hint from the count, or (none left) the video hook.
  void BtnHint();
  void BtnUndo();
  void BtnReplay();
  // The shop's pause: time stands still, drawing and the attempt are off; false restores them.
  void PauseAttempt(bool pause);
  bool IsPaused() const { return paused; }

  // The advert rule after winning level n.
  static bool IsAdAfterWin(int n);
  // The level number actually loaded (the drawn one after maxLevel), 0 when none.
  int LoadedLevelNumber() const { return loadedLevel; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ResetTimer(bool on);
  void UpdateContainerWin();
  void RefreshExtras();
  bool TryLoad(int number);
  platform::Routine GameOver_Win_Cor();
  platform::Routine Reset_Cor(bool isCheckLoseAds);
  platform::Routine NextLevel_Cor();
  platform::Routine BlackScreen_Show();
  platform::Routine BlackScreen_Hide();
  void SetBlack(float value);

  int hints = 2;
  int loadedLevel = 0;
  bool paused = false, pausedStart = false, pausedDraw = false;
  bool winRunning = false;
  bool nextArmed = false;
};

}  // namespace glass
