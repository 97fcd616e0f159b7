#pragma once
// The helix tower game: sets up each level (tower size, coins per platform, colour scheme, the
// first ten platforms), turns the tower under a one-finger horizontal drag, throws the
// platforms the ball has passed and grows the tower below, pays coins per platform and a
// crystal per win, shows the end windows, the second-chance offer and the adverts, and plays
// the music.
// One class on purpose (with its .cpp, about 470 lines): the ball, the platforms, the
// second-chance item and the scene's buttons reach the game by these fields and calls on
// `HelixGame::Instance`, and every step reads the same level state (level, platforms passed,
// started, tower size). What is not the game's rule lives apart: the world in helix_world, the
// meshes in helix_meshes and part_mesh_builder, the platforms in block_generator.
#include <array>
#include <memory>
#include <vector>

#include "minigames/helix/block_generator.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace platform {
class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
class Sprite;
class TweenAlpha;
class TweenFill;
class TweenPosition;
class UILabel;
class UISprite;
}  // namespace platform

namespace helix {

class HelixBall;
class HelixBlock;
class HelixSecondChanceTBI;

class HelixGame : public platform::Component {
 public:
  static inline platform::Ref<HelixGame> Instance;
  static constexpr const char* kCurrentLevelKey = "HelixGame_CurrentLevel";
  static constexpr const char* kIsMusicOnKey = "HelixGame_IsMusicOn";
  // Platforms standing at once below the ball.
  static constexpr int kBlocksAhead = 10;

  bool isStarted = false;
  platform::Ref<platform::GameObject> helixGameObj, helixGameObjUI;
  float distanceBetweenBlocks = 1.4f;
  platform::Ref<platform::GameObject> cylinder;
  int howManyBlockWasCreated = 0;
  int maxBlockInTower = 0;
  platform::Ref<platform::GameObject> rotateObject;
  float oldPosX = 0.0f, mousePosX = 0.0f;
  float rotateSpeed = 30000.0f, maxRotateSpeed = 1500.0f;
  std::vector<platform::Ref<HelixBlock>> blocks;
  std::vector<platform::Ref<HelixBlock>> delBlocks;
  platform::Ref<HelixBall> ball;
  float offsetCheckHeight = -0.3f;
  platform::Ref<platform::GameObject> rewardTemplate, rewardsParent;
  int rewardPerBlock = 6;
  int currentLevel = 1;
  int basicCountBlocks = 15;
  float addingBlocksPerLevel = 0.5f;
  platform::Ref<platform::UISprite> progressBar;
  platform::Ref<platform::UISprite> spriteCurLevel, spriteNextLevel;
  std::shared_ptr<platform::Sprite> startSpriteNextLevelColor;
  platform::Ref<platform::UILabel> labelCurLevel, labelNextLevel;
  platform::Ref<platform::GameObject> gameOverWindowLose, gameOverWindowWin;
  platform::Ref<platform::UILabel> percentLabel, winLabel;
  platform::Ref<platform::TweenPosition> winTweenPos;
  platform::Ref<platform::TweenAlpha> winTweenAlpha;
  platform::Ref<platform::AudioSource> soundImmortalBallDestroy, soundThrowBlock, soundWin;
  platform::Ref<platform::GameObject> btnMusic;
  platform::Ref<platform::AudioSource> musicAudioSource;
  std::vector<std::shared_ptr<platform::AudioClip>> musicClips;
  bool isMusicOn = true;
  std::vector<platform::Ref<platform::ParticleSystem>> fireworksParticles;
  platform::Ref<HelixSecondChanceTBI> helixSecondChanceTBI;
  platform::Ref<platform::GameObject> secondChanceWindow;
  platform::Ref<platform::TweenFill> tweenFill;
  bool isWasSecondChanceShowAtThisRound = false;
  platform::Ref<HelixBlock> loseBlock;
  std::array<float, BlockGenerator::kKinds> chance{0.0f, 1.0f, 0.0f};
  PositionInfo posInfo = PositionInfo::First;

  int BlocksWasPassed() const { return blocksWasPassed; }
  // Also moves the progress bar.
  void SetBlocksWasPassed(int value);

  // Platforms in a tower of level n.
  static int TowerSize(int basicCountBlocks, int level);
  // Whether the win of level w is followed by an advert.
  static bool IsNeedShowIntBanner(int wonLevel);
  bool IsNeedShowIntBanner() const { return IsNeedShowIntBanner(currentLevel - 1); }
  // The weights and place of platform k of the current tower.
  void ChanceFor(int k);
  // The second chance is offered after this loss: not yet offered, level 3 on, more than five
  // platforms passed, the video item available, and more than nine passed or a 30 % draw.
  bool SecondChanceRule();

  void BtnGame();
  void ResetGame();
  void BtnReset() { ResetGame(); }
  void ResetGameAfterWin();
  void BlockWasThrow(bool _isImmortalDestroy);
  void GameOver(bool isWin);
  void ActivateSecondChance();
  void SecondChanceDeclined();
  void BtnMusic();
  void UpdateStateMusic();
  void ShowFireworks();
  void HideFireworks();
  void ShowIntBanner();
  // Makes the next platform of the tower.
  void GenerateBlock();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Init();
  void Drag();
  void CheckPassedBlocks();
  void ShowReward();
  void OpenSecondChance();
  platform::Routine GenerateAtEndOfFrame();

  int blocksWasPassed = 0;
};

}  // namespace helix
