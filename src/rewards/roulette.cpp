/*
 * Carries a spin from the draw to the payment. ApplyRotation settles the result before anything
 * moves: it stores the drawn index in destination and aims the tween at that prize's angle, so the
 * animation only shows what is already decided. While isToGive is set, a prize is owed; Update
 * pays it when the tween ends, StopRouletteAndGivePrize pays it early, and both go through
 * GivePrize before raising OnRouletteStopped. The prize list must be filled before the first spin.
 */
#include "rewards/roulette.h"

#include <algorithm>

#include "economy/achievement_progress.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/store/random.h"
#include "platform/ui/animation_curve.h"
#include "platform/ui/tween_rotation.h"
#include "platform/ui/ui_button.h"
#include "rewards/reward_manager.h"
#include "rewards/roulette_prize.h"
#include "services/sound_player.h"

namespace rewards {

void Roulette::Start() {
  isToRotate = false;
  EnsureTween();
  // A spin begun before this runs has isToGive set, and its tween is left alone.
  if (tr && !isToGive) tr->SetEnabled(false);  // still until the first spin
}

void Roulette::EnsureTween() {
  if (!tr) return;
  // The angles are reset only between spins, so a running or unpaid spin keeps its target.
  if (!tr->IsPlaying() && !isToGive) {
    tr->from = {0.0f, 0.0f, 0.0f};
    tr->to = {0.0f, 0.0f, kTurns};
  }
  // Fast at first, slowing down onto the prize.
  tr->animationCurve = platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  tr->style = platform::TweenStyle::Once;
  tr->ignoreTimeScale = true;
  tr->duration = spinDuration;
}

// With chances 50, 30 and 20, a draw of 49 gives index 0 and a draw of 50 gives index 1, because
// the sum must exceed the draw. An empty slot adds nothing to the sum.
int Roulette::PrizeFor(int r) const {
  int sum = 0;
  for (std::size_t i = 0; i < roulettePrizes.size(); ++i) {
    if (roulettePrizes[i]) sum += roulettePrizes[i]->chance;
    if (sum > r) return static_cast<int>(i);
  }
  return 0;
}

bool Roulette::IsSpinning() const { return isToGive; }

void Roulette::ApplyRotation() {
  if (roulettePrizes.empty()) {
    platform::Log::Error("Roulette: no prizes on the wheel; nothing to spin");
    return;
  }
  // A spin that comes while the wheel still turns pays the running one first, so no prize is lost.
  if (isToGive) StopRouletteAndGivePrize();
  if (services::SoundPlayer* sound = services::SoundPlayer::Instance.Get()) sound->PlaySound(rollSound, 1.0f);
  const int r = platform::Random::Range(0, 100);
  destination = PrizeFor(r);
  const float angle = roulettePrizes[destination] ? roulettePrizes[destination]->angle : 0.0f;
  if (tr) {
    EnsureTween();
    tr->from = {0.0f, 0.0f, tr->to.z - kTurns};
    // A prize at 45 degrees ends at 45 + 1440 = 1485, which looks the same as 45 once the whole
    // turns are done.
    tr->to = {0.0f, 0.0f, angle + kTurns};
    tr->ResetToBeginning();
    tr->PlayForward();
  }
  isToGive = true;
  coins = std::max(0, coins - 1);
  DisableButton();
}

void Roulette::Update() {
  if (!isToGive) return;
  // Without a tween there is nothing to wait for, and the prize is paid on the next update.
  if (tr && tr->IsPlaying()) return;
  // Cleared before paying: a listener of OnPrizeGiven that starts a new spin would otherwise have
  // this prize paid a second time.
  isToGive = false;
  GivePrize();
  OnRouletteStopped.Invoke();
}

void Roulette::StopRouletteAndGivePrize() {
  if (!isToGive) return;
  isToGive = false;
  GivePrize();
  if (tr) {
    tr->SetEnabled(false);
    tr->Sample(1.0f, true);  // the wheel rests on the prize it paid
  }
  SetButtonEnabled(true);
  if (rollSound)
    if (services::SoundPlayer* sound = services::SoundPlayer::Instance.Get()) sound->StopOneShotSound(rollSound->name);
  OnRouletteStopped.Invoke();
}

void Roulette::GivePrize() {
  if (destination < 0 || destination >= static_cast<int>(roulettePrizes.size()) || !roulettePrizes[destination]) return;
  RoulettePrize* prize = roulettePrizes[destination].Get();
  if (auto* achievements = economy::IAchievementProgress::current.Get())
    achievements->AddLevel(economy::TypeAchive::SpinWheel, 1);
  if (services::SoundPlayer* sound = services::SoundPlayer::Instance.Get()) sound->PlaySound(getRewardSound, 1.0f);
  if (RewardManager* rewards = platform::Require(RewardManager::Instance, "the wheel's prize"))
    rewards->AddCurrency(prize->type, prize->num);
  OnPrizeGiven.Invoke(prize);
}

void Roulette::AddCoin(int n) {
  coins += n;
  if (coins > 0) SetButtonEnabled(true);
}

void Roulette::DisableButton() { SetButtonEnabled(false); }

void Roulette::SetButtonEnabled(bool value) {
  if (theButton) theButton->SetIsEnabled(value);
}

}  // namespace rewards
