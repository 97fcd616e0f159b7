/*
 * Runs one attempt of the glass game after another, from loading a level to paying for it. Init
 * swaps the level and ResetLevel puts water, drawing, tube and glasses back to the start; the
 * first finished line then releases the water and the countdown. An attempt ends through GameOver,
 * and a fade hides the reset or the change of level. isStart marks an attempt that can still be
 * lost; reset, undo and replay test it first, so whatever ends or pauses an attempt has to clear
 * it.
 */
#include "minigames/glass/aqua_controller.h"

#include <algorithm>
#include <memory>
#include <string>

#include "economy/achievement_progress.h"
#include "economy/rewarded_video_controller.h"
#include "minigames/glass/aqua_draw.h"
#include "minigames/glass/aqua_glass.h"
#include "minigames/glass/aqua_level.h"
#include "minigames/glass/aqua_tube.h"
#include "minigames/glass/aqua_tutorial.h"
#include "minigames/glass/aqua_water.h"
#include "minigames/glass/glass_texts.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "services/ads_manager.h"
#include "services/localization_manager.h"
#include "shell/time_counter_link.h"

namespace glass {

using platform::GameObject;
using platform::Prefs;

namespace {

// The search resumes behind the inserted digits, so they are not scanned again: "Level {0}" with
// 12 finds the mark at 6, becomes "Level 12" and goes on from 8.
std::string WithNumber(std::string text, int number) {
  const std::string n = std::to_string(number);
  for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + n.size())) text.replace(at, 3, n);
  return text;
}

void Show(const platform::Ref<GameObject>& o, bool show) {
  if (o && o->ActiveSelf() != show) o->SetActive(show);
}

}  // namespace

void Aqua_Controller::Awake() {
  platform::ClaimInstance(Instance, this);
  platform::Time::fixedDeltaTime = kFixedStep;
}

void Aqua_Controller::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void Aqua_Controller::Start() {
  currentLevel = std::max(1, Prefs::GetInt(kCurrentLevelKey, 1));
  setCountHints(Prefs::GetInt(kCountHintsKey, 2));
  Init();
  if (auto* counter = shell::ITimeCounter::current.Get()) counter->ChangeType(shell::TimeCounterType::InGameAqua);
}

void Aqua_Controller::setCountHints(int value) {
  hints = value;
  Prefs::SetInt(kCountHintsKey, value);
  if (countHintsUI) countHintsUI->SetText(std::to_string(value));
}

// ResetLevel reads curLevel, so it follows the loading. The label is written a second time because
// LoadLevel moves currentLevel when it skips a broken level. On level 1 the count goes up before
// ShowHint takes one off: 2, 3, 2.
void Aqua_Controller::Init() {
  if (currentLevelLabelUI) currentLevelLabelUI->SetText(std::to_string(currentLevel));
  UnLoadLevel();
  LoadLevel(currentLevel);
  if (currentLevelLabelUI) currentLevelLabelUI->SetText(std::to_string(currentLevel));
  ResetLevel(false);
  Show(containerWin, false);
  Show(btnHint, true);
  if (currentLevel == 1) {
    // The first level shows its hint for free.
    setCountHints(hints + 1);
    ShowHint();
  }
  if (auto* achievements = economy::IAchievementProgress::current.Get())
    achievements->SetLevel(economy::TypeAchive::GameAqua_LevelReached, currentLevel);
}

void Aqua_Controller::UnLoadLevel() {
  if (curLevel) platform::DestroyImmediate(curLevel->gameObject);
  curLevel = nullptr;
  loadedLevel = 0;
}

// Changes curLevel and loadedLevel only once the copy has all its required parts; a copy that
// fails is destroyed, so the caller can try another number. glass2 is optional and not checked.
bool Aqua_Controller::TryLoad(int number) {
  const std::string path = kLevelPath + std::to_string(number);
  GameObject* level = platform::Resources::Load<GameObject>(path);
  if (!level) {
    platform::Log::Error(path + ": the level file is missing or cannot be read");
    return false;
  }
  if (!level->GetComponent<Aqua_Level>()) {
    platform::Log::Error(path + ": Aqua_Level: the level has no Aqua_Level component");
    return false;
  }
  GameObject* copy = platform::Instantiate(level);
  auto* l = copy->GetComponent<Aqua_Level>();
  const char* missing = !l ? "Aqua_Level" : !l->waterSpawn ? "waterSpawn" : !l->glass ? "glass" : nullptr;
  if (missing) {
    platform::Log::Error(path + ": " + missing + ": missing, the level cannot be played");
    platform::DestroyImmediate(copy);
    return false;
  }
  copy->name = "Aqua_Level_" + std::to_string(number);
  curLevel = l;
  loadedLevel = number;
  return true;
}

// Numbers past maxLevel get a drawn level, stored so that the same one returns after a restart
// until a win writes -1 over it. With 30 levels a stored 2 to 29 is accepted; anything else is
// drawn again.
void Aqua_Controller::LoadLevel(int n) {
  const bool drawn = n > maxLevel;
  int number = n;
  if (drawn) {
    int r = Prefs::GetInt(kRandomLevelKey, -1);
    if (r == -1 || r < 2 || r > maxLevel - 1) {
      r = maxLevel >= 3 ? platform::Random::Range(2, maxLevel) : 1;
      Prefs::SetInt(kRandomLevelKey, r);
    }
    number = r;
  }
  if (TryLoad(number)) return;
  // A broken level is skipped: the next one is offered instead.
  for (int k = 1; k <= maxLevel; ++k) {
    // Walks in a circle from the number that failed: with 30 levels, 5 is followed by 6, and 30 by
    // (29 + 1) % 30 + 1 = 1. The last round comes back to the failed number itself.
    const int m = (number - 1 + k) % std::max(1, maxLevel) + 1;
    if (drawn && (m == 1 || m == maxLevel)) continue;
    if (!TryLoad(m)) continue;
    platform::Log::Warning("Glass: level " + std::to_string(m) + " is offered instead of level " + std::to_string(number));
    // A substitute for a drawn level leaves currentLevel counting on; for an ordinary level the
    // stored progress moves to the substitute.
    if (drawn) {
      Prefs::SetInt(kRandomLevelKey, m);
    } else {
      currentLevel = m;
      Prefs::SetInt(kCurrentLevelKey, m);
    }
    return;
  }
  platform::Log::Error("Glass: no level can be loaded");
}

// Serves a fresh level as well as another try at the same one. Clearing winRunning here is what
// lets GlassFilled start a win again.
void Aqua_Controller::ResetLevel(bool firstInitLevel) {
  (void)firstInitLevel;
  isStart = true;
  winRunning = false;
  if (auto* water = Aqua_WaterController::Instance.Get()) water->ResetWater();
  if (auto* draw = Aqua_Draw::Instance.Get()) {
    // Saved before ResetDraw clears it; an attempt without lines leaves the older record in place.
    if (!draw->attemptStrokes.empty()) lastAttemptStrokes = draw->attemptStrokes;
    draw->ResetDraw();
  }
  ResetTimer(false);
  if (curLevel) {
    curLevel->ResetLevel();
    if (auto* water = Aqua_WaterController::Instance.Get()) {
      if (curLevel->countDrops != 0) water->SetWaterCountDrops(curLevel->countDrops);
      water->SetWaterSpawn(curLevel->waterSpawn.Get());
    }
    SetLevelSize(curLevel->levelSize);
    if (tube) tube->ResetTube(curLevel->waterSpawn.Get());
    if (glass) glass->ResetGlass(curLevel->glass ? &curLevel->glass->transform : nullptr);
    if (glass2) glass2->ResetGlass(curLevel->glass2 ? &curLevel->glass2->transform : nullptr);
  }
  RefreshExtras();
}

// The orthographic size is half the visible height, and the half width is that times the aspect.
// At 1080 x 1920 the aspect is 0.5625, so the size is at least 2.45 / 0.5625 = 4.36. Both sides of
// worldSize get the full height, since Aqua_Draw applies the aspect itself.
void Aqua_Controller::SetLevelSize(float value) {
  // A screen narrower than the levels are laid out for sees more height instead of cutting the
  // sides off; the pointer mapping follows the same view.
  const float aspect = platform::Screen::height > 0 ? static_cast<float>(platform::Screen::width) / platform::Screen::height : 1.0f;
  if (aspect > 0.0f) value = std::max(value, kMinHalfWidth / aspect);
  for (auto& camera : camerasForResize)
    if (camera) camera->orthographicSize = value;
  if (auto* draw = Aqua_Draw::Instance.Get()) draw->worldSize = {2.0f * value, 2.0f * value};
}

void Aqua_Controller::ResetTimer(bool on) {
  isTimer = on;
  Show(timer, false);
  timerGame = curLevel && curLevel->timeGame > 0.0f ? curLevel->timeGame : timeGame;
}

// Called by Aqua_Draw when a finished line is the only one in its list, so it runs again if the
// player undoes that line and draws another.
void Aqua_Controller::FirstCurveWasCreated() {
  if (auto* water = Aqua_WaterController::Instance.Get()) water->StartPour();
  if (auto* tutorial = Aqua_Tutorial::Instance.Get()) tutorial->Off();
  if (glass) glass->SetEnablePhysics(true);
  if (glass2) glass2->SetEnablePhysics(true);
  if (curLevel) curLevel->SetEnablePhysics(true);
  if (tube) tube->StartTubeAnimation();
  ResetTimer(true);
}

void Aqua_Controller::Update() {
  if (isTimer) {
    timerGame -= platform::Time::deltaTime;
    if (timerGame < 3.0f) {
      Show(timer, true);
      if (timerUI) timerUI->SetText(std::to_string(std::max(0, static_cast<int>(timerGame))));
    }
    // During the fireworks isStart is already false and GameOver(false) returns at once, so a
    // countdown that runs out then does not turn the win into a loss.
    if (timerGame <= 0.0f) {
      GameOver(false);
      isTimer = false;
    }
  }
  RefreshExtras();
}

void Aqua_Controller::RefreshExtras() {
  Aqua_Draw* draw = Aqua_Draw::Instance.Get();
  const bool drawing = draw && draw->isDrawEnabled;
  Show(btnUndo, isStart && drawing && draw->CanUndo());
  Show(btnReplay, isStart && drawing && !lastAttemptStrokes.empty() && draw->curves.empty() && !draw->IsDrawing() &&
                      !draw->IsPlayingStrokes());
}

// A glass that is enabled but not full holds the win back; one that is absent or not enabled does
// not count. winRunning stays set until ResetLevel, so further calls do not start a second win.
void Aqua_Controller::GlassFilled() {
  if (glass && glass->isGlassEnabled && !glass->isGlassFilled) return;
  if (glass2 && glass2->isGlassEnabled && !glass2->isGlassFilled) return;
  if (winRunning) return;
  StartRoutine(GameOver_Win_Cor());
}

// isStart goes false before the 1.6 s wait, which shuts out a loss and the reset button while the
// fireworks play.
platform::Routine Aqua_Controller::GameOver_Win_Cor() {
  winRunning = true;
  if (!isStart) co_await platform::NextFrame();
  isStart = false;
  ShowFireworks();
  co_await platform::WaitForSecondsRealtime(1.6f);
  if (IsAdAfterWin(currentLevel)) ShowIntBanner();
  GameOver(true);
}

bool Aqua_Controller::IsAdAfterWin(int n) { return n > 6 ? n % 2 == 0 : n % 3 == 0; }

// A loss counts only while the attempt is live; a win passes with isStart false, because its own
// routine cleared it. A loss leaves the rest to Reset_Cor, while a win works out the reward and
// opens the panel but pays nothing yet.
void Aqua_Controller::GameOver(bool isWin) {
  if (!isWin && !isStart) return;
  isStart = false;
  if (auto* water = Aqua_WaterController::Instance.Get()) water->isPour = false;
  Aqua_Draw* draw = Aqua_Draw::Instance.Get();
  if (draw) {
    draw->isDrawEnabled = false;
    draw->oldMouse = {};
  }
  if (glass) glass->isCheck = false;
  if (glass2) glass2->isCheck = false;
  if (!isWin) {
    ++lossesTotal;
    StartRoutine(Reset_Cor(true));
    return;
  }
  ResetTimer(false);
  ++winsTotal;
  if (levelPassedlUI) {
    std::string text = "Level  " + std::to_string(currentLevel) + "  Passed";
    if (services::LocalizationManager* l = services::LocalizationManager::Instance.Get();
        l && !l->currentLocalization.dictionary.empty())
      text = WithNumber(l->GetLocalizedString("Locale_Text_LevelPassed"), currentLevel);
    else
      text = WithNumber(GlassText("Locale_Text_LevelPassed"), currentLevel);
    levelPassedlUI->SetText(text);
  }
  Show(containerWin, true);
  Show(btnIncreaseReward, static_cast<bool>(onTripleRewardVideo));
  // The reward follows the ink left: 75 percent gives 175 coins and 1 crystal, 80 percent gives
  // 180 and 2.
  const int percent = draw ? draw->GetPercent() : 0;
  curRewardMoney = percent + 100;
  curRewardCrytsal = percent < 80 ? 1 : 2;
  UpdateContainerWin();
  Prefs::SetInt(kRandomLevelKey, -1);
  if (btnNExtLevel) btnNExtLevel->raycastTarget = true;
  nextArmed = true;
  RefreshExtras();
}

void Aqua_Controller::UpdateContainerWin() {
  if (rewardMoneyUI) rewardMoneyUI->SetText(std::to_string(curRewardMoney));
  if (rewardCrytsalUI) rewardCrytsalUI->SetText(std::to_string(curRewardCrytsal));
  // "+" and the extra the triple reward adds (twice the reward).
  auto plus = [](int value) {
    std::string text(1, '+');
    text += std::to_string(value);
    return text;
  };
  if (rewardIncreaseMoneyUI) rewardIncreaseMoneyUI->SetText(plus(curRewardMoney * 2));
  if (rewardIncreaseCrystalsUI) rewardIncreaseCrystalsUI->SetText(plus(curRewardCrytsal * 2));
}

// Multiplies the stored reward and pays nothing, so it has to run before the press on the
// next-level button, and once per win, since each call triples what is there.
void Aqua_Controller::IncreaseReward_x3() {
  curRewardMoney *= 3;
  curRewardCrytsal *= 3;
  UpdateContainerWin();
  Show(btnIncreaseReward, false);
}

// nextArmed is cleared before the payment, so a second press during the fade does not pay the same
// win twice. GameOver arms it again.
void Aqua_Controller::BtnNextLevelAfterWin() {
  if (!nextArmed) return;
  nextArmed = false;
  if (btnNExtLevel) btnNExtLevel->raycastTarget = false;
  if (auto* store = platform::Require(economy::RewardedVideoController::Instance, "Aqua_Controller: the currency store to pay the win")) {
    store->AddCurrency(curRewardMoney, economy::TypeOfCurrency::Coins, -1);
    store->AddCurrency(curRewardCrytsal, economy::TypeOfCurrency::Cristals, -1);
  }
  StartRoutine(NextLevel_Cor());
}

// The new number is stored before the fade, so leaving the game during it still resumes at the
// next level. Init waits for full black, which hides the swap.
platform::Routine Aqua_Controller::NextLevel_Cor() {
  currentLevel += 1;
  Prefs::SetInt(kCurrentLevelKey, currentLevel);
  co_await platform::WaitFor(StartRoutine(BlackScreen_Show()));
  HideFireworks();
  Init();
  co_await platform::WaitFor(StartRoutine(BlackScreen_Hide()));
}

// ResetLevel makes the attempt live again behind the black screen, so the player can already act
// while the picture fades in. Each tenth counted loss asks for an advert and starts the count
// over.
platform::Routine Aqua_Controller::Reset_Cor(bool isCheckLoseAds) {
  if (!isStart) co_await platform::NextFrame();
  co_await platform::WaitFor(StartRoutine(BlackScreen_Show()));
  if (isCheckLoseAds) {
    countLoses += 1;
    if (countLoses >= 10) {
      countLoses = 0;
      ShowIntBanner();
    }
  }
  ResetLevel(false);
  co_await platform::WaitFor(StartRoutine(BlackScreen_Hide()));
}

void Aqua_Controller::SetBlack(float value) {
  bsValue = value;
  if (blackScreen) {
    platform::Color c = blackScreen->GetColor();
    c.a = value;
    blackScreen->SetColor(c);
    blackScreen->raycastTarget = value > 0.0f;
  }
}

// Goes on from the current bsValue, so an interrupted fade does not jump. At speed 4 a full fade
// takes 0.25 s. The clamp to exactly 1 ends the loop; in BlackScreen_Hide, exactly 0 also stops
// the screen from being a raycast target.
platform::Routine Aqua_Controller::BlackScreen_Show() {
  while (bsValue < 1.0f) {
    const float next = bsValue + platform::Time::deltaTime * bsSpeed;
    SetBlack(next >= 1.0f ? 1.0f : next);
    co_await platform::WaitForEndOfFrame();
  }
}

platform::Routine Aqua_Controller::BlackScreen_Hide() {
  while (bsValue > 0.0f) {
    const float next = bsValue - platform::Time::deltaTime * bsSpeed;
    SetBlack(next <= 0.0f ? 0.0f : next);
    co_await platform::WaitForEndOfFrame();
  }
}

// Counts as a loss. Routines are stopped first because the fade-in of the previous reset may still
// run and would pull bsValue down while the new fade pushes it up.
void Aqua_Controller::BtnReset() {
  if (!isStart) return;
  StopAllRoutines();
  GameOver(false);
}

// Takes a hint without checking the count; BtnHint tests it beforehand and Init adds one.
void Aqua_Controller::ShowHint() {
  setCountHints(hints - 1);
  Show(btnHint, false);
  if (curLevel) curLevel->ShowHint();
}

void Aqua_Controller::BtnHint() {
  if (hints > 0) {
    ShowHint();
  } else if (onHintVideo) {
    onHintVideo();
  }
}

// UndoLastLine has already given the ink back. With other lines left, water and countdown simply
// go on; otherwise the next line counts as the first again.
void Aqua_Controller::BtnUndo() {
  if (!isStart) return;
  Aqua_Draw* draw = Aqua_Draw::Instance.Get();
  if (!draw || !draw->UndoLastLine()) return;
  if (!draw->curves.empty()) return;
  // The attempt's only line is gone: back to before the water started.
  if (auto* water = Aqua_WaterController::Instance.Get()) water->ResetWater();
  ResetTimer(false);
  if (curLevel) {
    curLevel->ResetLevel();
    if (tube) tube->ResetTube(curLevel->waterSpawn.Get());
    if (glass) glass->ResetGlass(curLevel->glass ? &curLevel->glass->transform : nullptr);
    if (glass2) glass2->ResetGlass(curLevel->glass2 ? &curLevel->glass2->transform : nullptr);
  }
  RefreshExtras();
}

// The strokes go in as pointer input, so replayed lines use ink, meet obstacles and start the
// water like drawn ones. Step 0 gives one sample per recorded point.
void Aqua_Controller::BtnReplay() {
  Aqua_Draw* draw = Aqua_Draw::Instance.Get();
  if (!isStart || !draw || lastAttemptStrokes.empty() || !draw->curves.empty() || draw->IsDrawing()) return;
  // The recorded pointer, frame by frame, as it went.
  draw->SetStrokePlayer(std::make_shared<StrokePlayer>(lastAttemptStrokes, 0.0f));
  RefreshExtras();
}

// A repeated pause is ignored; it would save the flags already cleared, and resuming would then
// leave the attempt off. Resuming sets timeScale to 1, not to an earlier value.
void Aqua_Controller::PauseAttempt(bool pause) {
  Aqua_Draw* draw = Aqua_Draw::Instance.Get();
  if (pause && !paused) {
    pausedStart = isStart;
    pausedDraw = draw && draw->isDrawEnabled;
    isStart = false;
    if (draw) {
      draw->isDrawEnabled = false;
      draw->oldMouse = {};
    }
    platform::Time::timeScale = 0.0f;
    paused = true;
  } else if (!pause && paused) {
    isStart = pausedStart;
    if (draw) draw->DrawSetEnable(pausedDraw);
    platform::Time::timeScale = 1.0f;
    paused = false;
  }
}

void Aqua_Controller::PlaySoundCollision() {
  if (soundCollision && !soundCollision->IsPlaying()) soundCollision->Play();
}

void Aqua_Controller::ShowFireworks() {
  for (auto& f : fireworksParticles)
    if (f) f->Play();
  if (fireworksSound) fireworksSound->Play();
}

void Aqua_Controller::HideFireworks() {
  for (auto& f : fireworksParticles)
    if (f) f->Clear();
}

void Aqua_Controller::ShowIntBanner() {
  ++interstitialsRequested;
  services::AdsManager::ShowInterstitial(false, {});
}

void Aqua_Controller::ClearPlayerPrefs() { Prefs::DeleteAll(); }

// Tests only that a level loads and carries an Aqua_Level. TryLoad also demands a spawn point and
// a glass, so a number that is not listed can still be skipped in play.
std::vector<int> Aqua_Controller::CheckAllLevels() {
  std::vector<int> failed;
  for (int i = 1; i <= maxLevel; ++i) {
    GameObject* level = platform::Resources::Load<GameObject>(kLevelPath + std::to_string(i));
    if (!level || !level->GetComponent<Aqua_Level>()) failed.push_back(i);
  }
  return failed;
}

}  // namespace glass
