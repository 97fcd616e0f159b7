/*
 * Keeps an achievement row's progress, claimed goals and widgets in step. Load reads both stored
 * values, repairs them and redraws; GetReward pays the current goal, moves rewardNum on, saves and
 * redraws. rewardNum doubles as the index of the current goal in levels and rewards, so it must
 * stay between 0 and kGoals, where kGoals means that all are claimed. AchieveManager fills in the
 * type, texts and goals before it calls Load.
 */
#include "rewards/achieve.h"

#include <cmath>
#include <cstdio>

#include "economy/currency_types.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace rewards {

using platform::Prefs;

namespace {

// Format "0": the nearest whole number.
std::string Whole(float value) {
  char buffer[32];
  // Rounded first because %.0f alone usually sends halves to the even neighbour: 2.5 would print
  // as 2, but here becomes 3.
  std::snprintf(buffer, sizeof buffer, "%.0f", std::round(static_cast<double>(value)));
  return buffer;
}

}  // namespace

// These spellings are part of the Prefs keys, so changing one would cut players off from their
// stored progress. A value without a case yields its number as text.
std::string Achieve::TypeName(TypeAchive type) {
  switch (type) {
    case TypeAchive::MakeItem: return "MakeItem";
    case TypeAchive::DrawOnItem: return "DrawOnItem";
    case TypeAchive::PhotoOnItem: return "PhotoOnItem";
    case TypeAchive::HelixLevelReached: return "HelixLevelReached";
    case TypeAchive::CollectMoney: return "CollectMoney";
    case TypeAchive::TimeInGame: return "TimeInGame";
    case TypeAchive::OpenChest: return "OpenChest";
    case TypeAchive::SpinWheel: return "SpinWheel";
    case TypeAchive::Quiz2StarComplete: return "Quiz2StarComplete";
    case TypeAchive::Quiz3StarComplete: return "Quiz3StarComplete";
    case TypeAchive::QuizAllLevelsComplete: return "QuizAllLevelsComplete";
    case TypeAchive::BuyAllSequinsEasy: return "BuyAllSequinsEasy";
    case TypeAchive::BuyAllSequinsHard: return "BuyAllSequinsHard";
    case TypeAchive::SlimeHit_LevelReached: return "SlimeHit_LevelReached";
    case TypeAchive::CollectCrystal: return "CollectCrystal";
    case TypeAchive::Make_AddItems: return "Make_AddItems";
    case TypeAchive::BuySequince_ColorByNumber: return "BuySequince_ColorByNumber";
    case TypeAchive::GameAqua_LevelReached: return "GameAqua_LevelReached";
  }
  return std::to_string(static_cast<int>(type));
}

std::optional<TypeAchive> Achieve::ParseType(std::string_view name) {
  // Tries each value from 0 up to GameAqua_LevelReached, so a type numbered beyond that is not
  // found until this bound is raised.
  for (int i = 0; i <= static_cast<int>(TypeAchive::GameAqua_LevelReached); ++i)
    if (TypeName(static_cast<TypeAchive>(i)) == name) return static_cast<TypeAchive>(i);
  return std::nullopt;
}

std::string Achieve::LevelKey(TypeAchive type) { return "achieve_level_" + TypeName(type); }
std::string Achieve::RewardKey(TypeAchive type) { return "achieve_reward_" + TypeName(type); }

std::string Achieve::TimeParser(float seconds) {
  // Fractions are dropped, so 59.9 shows as 0:00:59. For 3725 the parts are 3725 / 3600 = 1, 62 -
  // 60 = 2 and 3725 % 60 = 5, giving 1:02:05.
  const int s = static_cast<int>(seconds);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", s / 3600, s / 60 - (s / 3600) * 60, s % 60);
  return buffer;
}

void Achieve::Start() {
  // The claim button is bound here, so every copy of the row template pays its own row.
  if (!btnGet) return;
  if (auto* button = btnGet->GetComponent<platform::UIButton>()) {
    // The handler holds a Ref rather than a bare pointer, so a click after the row is gone does
    // nothing.
    platform::Ref<Achieve> self(this);
    // Drops handlers already on the button, so one click cannot claim twice.
    button->onClick.Clear();
    button->onClick.Add([self] {
      if (self) self->GetReward();
    });
  }
}

// Redirects the copied references from the template's objects to the clone's own. A new Ref field
// that points inside the row needs a line here too, or all rows would change the template's
// widget.
void Achieve::OnCloned(const platform::CloneMap& map) {
  btnGet = map.Remap(btnGet);
  btnGetParent = map.Remap(btnGetParent);
  icon = map.Remap(icon);
  statusFill = map.Remap(statusFill);
  currencyIcon = map.Remap(currencyIcon);
  label = map.Remap(label);
  rewardAmount = map.Remap(rewardAmount);
  for (auto& dot : dots) dot = map.Remap(dot);
}

void Achieve::Load() {
  level = Prefs::GetFloat(LevelKey(type), 0.0f);
  rewardNum = Prefs::GetInt(RewardKey(type), 0);
  // rewardNum indexes levels and rewards, so a stored value outside 0 to 5 is clamped before use:
  // -2 becomes 0 and 9 becomes 5. Prefs keeps the old value until the next Save.
  if (rewardNum < 0 || rewardNum > kGoals) {
    platform::Log::Warning("Achieve: " + RewardKey(type) + " holds " + std::to_string(rewardNum) +
                           " claimed goals; read as " + (rewardNum < 0 ? "0" : "5"));
    rewardNum = rewardNum < 0 ? 0 : kGoals;
  }
  // An infinite progress would reach every goal, and NaN would reach none.
  if (!std::isfinite(level)) {
    platform::Log::Warning("Achieve: " + LevelKey(type) + " is not a number; read as 0");
    level = 0.0f;
  }
  UpdateUI();
}

void Achieve::Save() const {
  Prefs::SetFloat(LevelKey(type), level);
  Prefs::SetInt(RewardKey(type), rewardNum);
}

// The bound is tested first, so levels is not read past its end once all five goals are claimed.
bool Achieve::CanClaim() const { return rewardNum < kGoals && level >= levels[rewardNum]; }

void Achieve::UpdateUI() {
  const bool isTime = type == TypeAchive::TimeInGame;
  auto number = [isTime](float v) { return isTime ? TimeParser(v) : Whole(v); };
  if (rewardNum < kGoals) {
    const float goal = levels[rewardNum];
    if (rewardAmount) rewardAmount->SetText(std::to_string(rewards[rewardNum]));
    if (btnGetParent && !btnGetParent->ActiveSelf()) btnGetParent->SetActive(true);
    if (statusFill && statusFill->transform->Parent()) statusFill->transform->Parent()->gameObject->SetActive(true);
    // The claim button appears only once the goal is reached, the same condition as in CanClaim.
    if (btnGet) btnGet->SetActive(level >= goal);
    // With progress 30 and a goal of 50 the bar gets 0.6; a goal of 0 counts as full instead of
    // dividing by zero.
    if (statusFill) statusFill->SetFillAmount(goal > 0.0f ? level / goal : 1.0f);
    if (label) label->SetText(achieveName + ": " + number(level) + "/" + number(goal));
    // With two goals claimed, dots 0 and 1 are on and the other three off.
    for (int i = 0; i < kGoals; ++i)
      if (dots[i]) dots[i]->SetActive(i < rewardNum);
  } else {
    // All goals claimed: the last goal stands on both sides of the slash, even if progress has
    // gone beyond it, and the button and bar are hidden through their parents.
    if (rewardAmount) rewardAmount->SetText("");
    if (btnGetParent) btnGetParent->SetActive(false);
    if (statusFill) {
      statusFill->SetFillAmount(1.0f);
      if (statusFill->transform->Parent()) statusFill->transform->Parent()->gameObject->SetActive(false);
    }
    if (label) label->SetText(achieveName + ": " + number(levels[kGoals - 1]) + "/" + number(levels[kGoals - 1]));
    for (auto& dot : dots)
      if (dot) dot->SetActive(true);
  }
}

// Pays one goal per call. With goals 10 and 50 and a progress of 60, two calls are needed, and
// UpdateUI keeps the button visible in between.
void Achieve::GetReward() {
  if (!CanClaim()) return;
  const int amount = rewards[rewardNum];
  if (typeReward == TypeRewardAchieve::Money || typeReward == TypeRewardAchieve::Cristal) {
    // Without the store the goal stays unclaimed rather than being marked paid for nothing.
    auto* store = platform::Require(economy::RewardedVideoController::Instance, "an achievement's reward");
    if (!store) return;
    store->AddCurrency(amount,
                       typeReward == TypeRewardAchieve::Money ? economy::TypeOfCurrency::Coins
                                                              : economy::TypeOfCurrency::Cristals,
                       -1);
  }
  rewardNum += 1;
  Save();
  // Written out at once, because a lost claim count would offer the same paid goal again after a
  // restart.
  platform::Prefs::Flush();
  UpdateUI();
}

}  // namespace rewards
