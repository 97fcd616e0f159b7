#pragma once
// The prize wheel: a spin picks a prize by weighted chance from the game's seeded random
// numbers, turns the wheel four times round and onto it with an easing, and pays it when the
// wheel stops (or at once when the player skips the animation). The spins of a period come
// from the wheel's time-based item (economy::CustomTimeBasedItem).
#include <memory>
#include <vector>

#include "economy/prize_wheel.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace platform {
class AudioClip;
class TweenRotation;
class UIButton;
}  // namespace platform

namespace rewards {

class RoulettePrize;

class Roulette : public economy::IPrizeWheel {
 public:
  static constexpr float kTurns = 1440.0f;  // degrees of the four whole turns of a spin
  static inline platform::Event<> OnRouletteStopped;
  // Raised when a prize is paid, with the prize.
  static inline platform::Event<RoulettePrize*> OnPrizeGiven;

  int maxCoins = 4;  // spins per period
  int coins = 4;     // spins left
  bool isToRotate = false, isToGive = false;
  platform::Ref<platform::UIButton> theButton;
  std::shared_ptr<platform::AudioClip> rollSound, getRewardSound;
  int destination = 0;
  std::vector<platform::Ref<RoulettePrize>> roulettePrizes;
  platform::Ref<platform::TweenRotation> tr;  // on the turning disc
  float spinDuration = 4.0f;                  // seconds

  // The prize a draw r (0..99) lands on: the first whose running sum of chances exceeds r,
  // the first when none does.
  int PrizeFor(int r) const;

  void ApplyRotation() override;
  void AddCoin(int n);
  void DisableButton();
  void StopRouletteAndGivePrize();
  bool IsSpinning() const;

  int MaxSpins() const override { return maxCoins; }
  int SpinsLeft() const override { return coins; }
  void SetSpinsLeft(int value) override { coins = value; }
  void SetButtonEnabled(bool value) override;
  platform::Event<>& StoppedEvent() override { return OnRouletteStopped; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void GivePrize();
  void EnsureTween();
};

}  // namespace rewards
