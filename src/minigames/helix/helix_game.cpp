/*
 * Runs one round after another on a single set of level state. Init reads the saved level, derives
 * tower size and pay, and builds the top of the tower. While isStarted holds, Update turns the
 * tower by touch and throws platforms the ball has fallen past. BlockWasThrow then counts, pays
 * and schedules one new platform at the bottom. GameOver stops Update and shows a window, from
 * which ActivateSecondChance resumes the same round or ResetGame clears the tower and calls Init
 * again.
 */
#include "minigames/helix/helix_game.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/achievement_progress.h"
#include "economy/currency_types.h"
#include "economy/rewarded_video_controller.h"
#include "minigames/helix/best_score.h"
#include "minigames/helix/colors_settings.h"
#include "minigames/helix/helix_ball.h"
#include "minigames/helix/helix_block.h"
#include "minigames/helix/helix_camera.h"
#include "minigames/helix/helix_reward.h"
#include "minigames/helix/helix_second_chance_tbi.h"
#include "minigames/helix/helix_select.h"
#include "minigames/helix/helix_texts.h"
#include "minigames/helix/tab.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/render/particle_system.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_fill.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "services/ads_manager.h"

namespace helix {

using platform::GameObject;
using platform::Prefs;

namespace {

void SetShown(const platform::Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// "{0}" in a table text stands for the number.
std::string WithNumber(std::string text, int number) {
  const std::string n = std::to_string(number);
  // The search resumes behind the inserted digits, so each placeholder is replaced once: "{0} of
  // {0}" with 7 becomes "7 of 7".
  for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + n.size()))
    text.replace(at, 3, n);
  return text;
}

}  // namespace

void HelixGame::Awake() { Instance = this; }

void HelixGame::OnDestroy() {
  // Cleared only if it still points here, so a newer game that has already registered itself is
  // not wiped out by the old one going away.
  if (Instance.Get() == this) Instance = nullptr;
}

void HelixGame::Start() {
  // Kept before the first round because GameOver overwrites this sprite on a win, and ResetGame
  // needs the original to put back.
  if (spriteNextLevel) startSpriteNextLevelColor = spriteNextLevel->GetSprite();
  BtnGame();
}

// Growth slows in bands: half a platform per level up to 50, a quarter up to 100, a tenth up to
// 200, then none. With a basic count of 15, level 1 gives 15.5, cut to 15, and level 120 gives 15
// + 25 + 12.5 + 2 = 54.5, cut to 54.
int HelixGame::TowerSize(int basic, int n) {
  const float size = static_cast<float>(basic) + 0.5f * static_cast<float>(std::min(n, 50)) +
                     0.25f * static_cast<float>(std::clamp(n - 50, 0, 50)) +
                     0.1f * static_cast<float>(std::clamp(n - 100, 0, 100));
  return static_cast<int>(size);
}

// Up to level 6 only multiples of three qualify, so 3 and 6; from 7 to 49 the even levels do, and
// from 50 on every level.
bool HelixGame::IsNeedShowIntBanner(int w) {
  if (w > 6) return w >= 50 || w % 2 == 0;
  return w % 3 == 0;
}

void HelixGame::SetBlocksWasPassed(int value) {
  blocksWasPassed = value;
  if (progressBar) {
    // The last platform is left out of the count, so the bar is full once all the others are
    // passed. A tower of one platform would divide by zero and shows a full bar instead.
    const int steps = maxBlockInTower - 1;
    progressBar->SetFillAmount(steps > 0 ? static_cast<float>(value) / static_cast<float>(steps) : 1.0f);
  }
}

// The order matters: the level sets the tower size, and SetBlocksWasPassed, ChanceFor and the
// column's scale all read that size. Any old platforms must be gone from blocks already, as
// ResetGame sees to, because this only adds to the list.
void HelixGame::Init() {
  currentLevel = std::max(1, Prefs::GetInt(kCurrentLevelKey, 1));
  isStarted = true;
  SetShown(helixGameObj, true);
  SetShown(helixGameObjUI, true);
  // Integer division, so the pay rises by one coin every five levels: 6 on levels 1 to 4, 7 from
  // level 5.
  rewardPerBlock = currentLevel / 5 + 6;
  maxBlockInTower = TowerSize(basicCountBlocks, currentLevel);
  howManyBlockWasCreated = 0;
  SetBlocksWasPassed(0);
  if (labelCurLevel) labelCurLevel->SetText(std::to_string(currentLevel));
  if (labelNextLevel) labelNextLevel->SetText(std::to_string(currentLevel + 1));
  // The schemes repeat in a cycle: with five of them, level 1 takes index 3 and level 3 takes
  // index 0. The empty check keeps the remainder from dividing by zero.
  if (ColorsSettings* colors = ColorsSettings::Instance.Get())
    colors->SetSettings(colors->colorSettings.empty()
                            ? 0
                            : (currentLevel + 2) % static_cast<int>(colors->colorSettings.size()));
  // Half the tower's height, because the column mesh is about two units tall: 15 platforms 1.4
  // apart need 21 units, hence a scale of 10.5.
  if (cylinder)
    cylinder->transform.SetLocalScale({1.0f, distanceBetweenBlocks * static_cast<float>(maxBlockInTower) * 0.5f, 1.0f});
  const int first = std::min(maxBlockInTower, kBlocksAhead);
  for (int i = 0; i < first; ++i) GenerateBlock();
  isWasSecondChanceShowAtThisRound = false;
  SetShown(secondChanceWindow, false);
  HideFireworks();
  if (BestScore* score = BestScore::Instance.Get()) score->UpdateCurrentScore(0, 0);
}

// The clip is chosen before UpdateStateMusic, which is what starts playback. A player with no
// saved setting gets music.
void HelixGame::BtnGame() {
  Init();
  if (!musicClips.empty() && musicAudioSource)
    musicAudioSource->clip = musicClips[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(musicClips.size())))];
  isMusicOn = Prefs::GetInt(kIsMusicOnKey, 1) == 1;
  UpdateStateMusic();
}

// Both ends of the tower put all the weight on the middle kind. In between, the third weight grows
// with level and depth: level 10 at k = 5 gives 5 + 0.5 = 5.5, against 0.7 and 10, and it stops at
// 22.
void HelixGame::ChanceFor(int k) {
  const bool first = k == 0, last = k + 1 == maxBlockInTower;
  if (first || last)
    chance = {0.0f, 1.0f, 0.0f};
  else
    chance = {0.7f, 10.0f, std::clamp(0.5f * static_cast<float>(currentLevel) + 0.1f * static_cast<float>(k), 0.0f, 22.0f)};
  posInfo = first ? PositionInfo::First : last ? PositionInfo::Last : PositionInfo::Center;
}

void HelixGame::GenerateBlock() {
  BlockGenerator* generator = BlockGenerator::Instance.Get();
  if (!generator) {
    platform::Log::Error("HelixGame: no BlockGenerator; the tower stays as it is");
    return;
  }
  const int k = howManyBlockWasCreated;
  ChanceFor(k);
  GameObject* block = generator->GenerateBlock(chance, posInfo);
  // Counted even when no platform came back, so a failed one leaves a gap and those after it keep
  // their own heights.
  howManyBlockWasCreated = k + 1;
  if (!block) return;
  if (cylinder) {
    block->transform.SetParent(&cylinder->transform, true);
    // Height follows from the index alone, downwards from the column's origin: platform 3 hangs
    // 4.2 below it at the default spacing.
    block->transform.SetPosition(cylinder->transform.Position() -
                                 platform::Vector3{0.0f, static_cast<float>(k) * distanceBetweenBlocks, 0.0f});
  }
  if (auto* helixBlock = block->GetComponent<HelixBlock>()) blocks.emplace_back(helixBlock);
}

// The wait keeps GenerateBlock from appending to blocks while CheckPassedBlocks may still be
// looping over it, which could invalidate the loop.
platform::Routine HelixGame::GenerateAtEndOfFrame() {
  co_await platform::WaitForEndOfFrame();
  // Checked again because several platforms can go in one frame, each starting a routine: if only
  // one is left to make, the first routine takes it and the others must do nothing.
  if (howManyBlockWasCreated < maxBlockInTower) GenerateBlock();
}

void HelixGame::Update() {
  if (!isStarted) return;
  Drag();
  CheckPassedBlocks();
}

void HelixGame::Drag() {
  if (platform::Input::touchCount != 1) {
    // Zero means there is no earlier position. Forgetting it when the finger lifts or a second one
    // lands keeps the next touch from turning the tower by the whole distance between the two
    // points.
    oldPosX = 0.0f;
    return;
  }
  const float width = static_cast<float>(std::max(1, platform::Screen::width));
  const float x = platform::Input::GetTouch(0).position.x / width;
  mousePosX = x;
  if (oldPosX != 0.0f && rotateObject) {
    const float dt = platform::Time::deltaTime;
    // Positions are fractions of the screen width, so the turn does not depend on resolution. With
    // a frame time of 1/60 s, a move of 0.01 turns the tower 5 degrees, and the limit is 25.
    const float limit = maxRotateSpeed * dt;
    const float angle = std::clamp((x - oldPosX) * rotateSpeed * dt, -limit, limit);
    rotateObject->transform.Rotate({0.0f, angle, 0.0f}, false);
  }
  oldPosX = x;
}

void HelixGame::CheckPassedBlocks() {
  if (!ball) return;
  const float ballY = ball->transform->Position().y;
  delBlocks.clear();
  for (auto& block : blocks) {
    if (!block) continue;
    // The offset is negative, so a platform counts as passed only when the ball is more than 0.3
    // below it, not while the ball rests on it.
    if (block->transform->Position().y + offsetCheckHeight > ballY) {
      block->ThrowBlock(false);
      // Only noted here and erased after the loop, since erasing inside it would invalidate the
      // iteration.
      delBlocks.push_back(block);
    }
  }
  if (delBlocks.empty()) return;
  std::erase_if(blocks, [&](const platform::Ref<HelixBlock>& b) {
    return !b || std::find(delBlocks.begin(), delBlocks.end(), b) != delBlocks.end();
  });
  delBlocks.clear();
}

// The count goes up first because the score shown is count times pay: the seventh platform at 6
// coins shows 42.
void HelixGame::BlockWasThrow(bool _isImmortalDestroy) {
  if (HelixSelect* select = HelixSelect::Instanse.Get()) select->HideSelectButton();
  SetBlocksWasPassed(blocksWasPassed + 1);
  // The scene always makes the store: a pay with nowhere to go is a wiring fault, said aloud.
  if (economy::RewardedVideoController* store =
          platform::Require(economy::RewardedVideoController::Instance, "HelixGame: the currency store to pay a platform"))
    store->AddCurrency(rewardPerBlock, economy::TypeOfCurrency::Coins, -1);
  ShowReward();
  if (BestScore* score = BestScore::Instance.Get()) score->UpdateCurrentScore(blocksWasPassed * rewardPerBlock, 0);
  if (howManyBlockWasCreated < maxBlockInTower) StartRoutine(GenerateAtEndOfFrame());
  if (_isImmortalDestroy) {
    if (soundImmortalBallDestroy) soundImmortalBallDestroy->Play();
  } else if (soundThrowBlock) {
    soundThrowBlock->Play();
  }
}

void HelixGame::ShowReward() {
  if (!rewardTemplate) return;
  GameObject* label = platform::Instantiate(rewardTemplate.Get(), rewardsParent ? &rewardsParent->transform : nullptr);
  if (auto* reward = label->GetComponent<HelixReward>()) reward->ChangeText("+ " + std::to_string(rewardPerBlock));
}

void HelixGame::GameOver(bool isWin) {
  // Stops Update from turning the tower or throwing platforms while an end window is up.
  isStarted = false;
  if (BestScore* score = platform::Require(BestScore::Instance, "HelixGame: the score to keep the record")) {
    const int total = blocksWasPassed * rewardPerBlock;
    score->UpdateCurrentScore(total, 0);
    score->SaveRecords(total);
  }
  if (isWin) {
    SetShown(gameOverWindowWin, true);
    // Must come before currentLevel is raised below, since the text names the level just won.
    if (winLabel) winLabel->SetText(WithNumber(HelixText("Helix_LevelPassed"), currentLevel));
    if (winTweenPos) {
      winTweenPos->ResetToBeginning();
      winTweenPos->PlayForward();
    }
    if (winTweenAlpha) {
      winTweenAlpha->ResetToBeginning();
      winTweenAlpha->PlayForward();
    }
    if (spriteNextLevel && spriteCurLevel) spriteNextLevel->SetSprite(spriteCurLevel->GetSprite());
    if (soundWin) soundWin->Play();
    currentLevel += 1;
    // Saved at once, so the win survives leaving from the window; Init also reads the next level
    // from here.
    Prefs::SetInt(kCurrentLevelKey, currentLevel);
    if (auto* achievements = economy::IAchievementProgress::current.Get())
      achievements->SetLevel(economy::TypeAchive::HelixLevelReached, currentLevel);
    if (economy::RewardedVideoController* store =
            platform::Require(economy::RewardedVideoController::Instance, "HelixGame: the currency store to pay the win"))
      store->AddCurrency(1, economy::TypeOfCurrency::Cristals, -1);
  } else {
    SetShown(gameOverWindowLose, true);
    const int steps = maxBlockInTower - 1;
    // Cut down to a whole number: 9 passed in a tower of 15 is 9 / 14, shown as 64.
    const int percent = steps > 0 ? static_cast<int>(static_cast<float>(blocksWasPassed) / static_cast<float>(steps) * 100.0f) : 100;
    if (percentLabel) percentLabel->SetText(WithNumber(HelixText("Helix_PercentCompleted"), percent));
    if (SecondChanceRule()) OpenSecondChance();
  }
  ShowFireworks();
}

bool HelixGame::SecondChanceRule() {
  HelixSecondChanceTBI* item = helixSecondChanceTBI.Get();
  // Refreshes the item before its available flag is read below.
  if (item) item->UpdateIndicator();
  if (isWasSecondChanceShowAtThisRound || currentLevel < 3 || blocksWasPassed <= 5 || !item || !item->available)
    return false;
  // The draw is reached only with six to nine platforms passed.
  return blocksWasPassed > 9 || platform::Random::Range(0.0f, 100.0f) <= 30.0f;
}

void HelixGame::OpenSecondChance() {
  // Set when the offer opens, not when it is taken, so declining uses it up too; Init clears it.
  isWasSecondChanceShowAtThisRound = true;
  SetShown(secondChanceWindow, true);
  if (tweenFill) {
    tweenFill->ResetToBeginning();
    tweenFill->PlayForward();
  }
}

// Unlike ResetGame it rebuilds nothing: the passed count, the platforms and the used-up offer all
// stay, and the round goes on from where it was lost.
void HelixGame::ActivateSecondChance() {
  isStarted = true;
  SetShown(gameOverWindowLose, false);
  if (loseBlock) loseBlock->SecondChanceWasActivated();
  if (ball) ball->SecondChanceWasActivated();
  SetShown(secondChanceWindow, false);
  HideFireworks();
}

void HelixGame::SecondChanceDeclined() { SetShown(secondChanceWindow, false); }

void HelixGame::ResetGame() {
  // A routine still waiting for the end of the frame would otherwise add an extra platform to the
  // new tower.
  StopAllRoutines();
  for (auto& block : blocks)
    if (block) platform::Destroy(block->gameObject, 0.01f);
  blocks.clear();
  delBlocks.clear();
  loseBlock = nullptr;
  if (rotateObject) rotateObject->transform.SetLocalRotation(platform::Quaternion::Identity());
  Init();
  if (ball) ball->Reset();
  if (HelixCamera* camera = HelixCamera::Instance.Get()) camera->Reset();
  SetShown(gameOverWindowLose, false);
  SetShown(gameOverWindowWin, false);
  if (spriteNextLevel) spriteNextLevel->SetSprite(startSpriteNextLevelColor);
  if (HelixSelect* select = HelixSelect::Instanse.Get(); select && select->selectButton)
    select->selectButton->SetActive(true);
}

// GameOver has already raised currentLevel, so the check without an argument steps back by one:
// after winning level 3 it tests 3, not 4.
void HelixGame::ResetGameAfterWin() {
  if (IsNeedShowIntBanner()) ShowIntBanner();
  ResetGame();
}

void HelixGame::ShowIntBanner() { services::AdsManager::ShowInterstitial(false, {}); }

void HelixGame::BtnMusic() {
  isMusicOn = !isMusicOn;
  Prefs::SetInt(kIsMusicOnKey, isMusicOn ? 1 : 0);
  UpdateStateMusic();
}

void HelixGame::UpdateStateMusic() {
  if (musicAudioSource) {
    musicAudioSource->gameObject->SetActive(isMusicOn);
    if (isMusicOn) musicAudioSource->Play();
  }
  if (btnMusic)
    if (auto* tab = btnMusic->GetComponent<Tab>()) tab->Set(isMusicOn);
}

void HelixGame::ShowFireworks() {
  for (auto& p : fireworksParticles)
    if (p) p->Play(true);
}

void HelixGame::HideFireworks() {
  for (auto& p : fireworksParticles)
    if (p) {
      p->Stop(true, true);
    }
}

}  // namespace helix
