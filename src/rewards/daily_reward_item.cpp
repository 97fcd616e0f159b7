/*
 * Turns a day's data into a payment and into what the player sees of it. A claimed day sets its
 * own flags and picks the payment by its type, reading the amount from text. A tile only shows
 * what InitItem hands it and keeps no state of the day. The claim button passes a tap on to the
 * controller, which in turn switches the button and its spinner on and off.
 */
#include "rewards/daily_reward_item.h"

#include <charconv>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "rewards/daily_reward_claim_controller.h"
#include "rewards/daily_rewards_controller.h"
#include "services/localization_manager.h"

namespace rewards {

namespace {

// The amount as a whole number; text that is not one pays nothing (logged).
int Amount(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that does not fit, so the end is checked too: "50x" reads
  // 50 but is refused. Empty text, a leading blank or plus sign and a number too large for an int
  // are refused as well.
  if (error != std::errc() || end != text.data() + text.size()) {
    platform::Log::Error("DailyRewardItem: the amount '" + text + "' is not a whole number; nothing paid");
    return 0;
  }
  return value;
}

}  // namespace

std::string DailyRewardTypeName(DailyRewardType type) {
  switch (type) {
    case DailyRewardType::Money: return "Money";
    case DailyRewardType::Crystals: return "Crystals";
    case DailyRewardType::GameItem: return "GameItem";
    case DailyRewardType::Custom: return "Custom";
  }
  // Reached only by a value outside the enum.
  return "Money";
}

// The flags are set whether or not the payment succeeds, and its result is not passed on, so the
// store has to be checked before this call, as ClaimCurrentDailyReward does.
void DailyRewardItem::ClaimReward() {
  rewardClaimed = true;
  rewardActive = false;
  switch (rewardType) {
    case DailyRewardType::Money: DailyRewardClaimController::ClaimMoney(Amount(rewardValue)); break;
    case DailyRewardType::Crystals: DailyRewardClaimController::ClaimCrystals(Amount(rewardValue)); break;
    case DailyRewardType::GameItem: DailyRewardClaimController::ClaimGameItem(rewardValue); break;
    case DailyRewardType::Custom: DailyRewardClaimController::ClaimCustom(rewardValue); break;
  }
}

void DailyRewardItemMono::InitItem(int day, const std::vector<std::shared_ptr<platform::Sprite>>& icons, bool claimed,
                                   bool active, const std::string& value) {
  if (rewardValueLabel) {
    rewardValueLabel->gameObject->SetActive(value != "-1");
    if (value != "-1") rewardValueLabel->SetText(value);
  }
  if (rewardIcon) {
    // With too few icons for the state the tile keeps the sprite it has: a single icon serves the
    // active day only.
    if (active && !icons.empty()) rewardIcon->SetSprite(icons[0]);
    else if (!active && icons.size() >= 2) rewardIcon->SetSprite(icons[1]);
  }
  if (dayLabel) {
    std::string text = services::LocalizationManager::Text("Locale_Text_DayN");
    if (std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(day));
    dayLabel->SetText(text);
  }
  ClaimItem(claimed);
  ActiveItem(active);
}

void DailyRewardItemMono::ClaimItem(bool flag) {
  if (claimedBg) claimedBg->SetActive(flag);
}

void DailyRewardItemMono::ActiveItem(bool flag) {
  if (activeBg) activeBg->SetActive(flag);
}

// Swaps the references for the clone's own parts, so that InitItem on one tile does not write to
// the template's.
void DailyRewardItemMono::OnCloned(const platform::CloneMap& map) {
  rewardIcon = map.Remap(rewardIcon);
  rewardValueLabel = map.Remap(rewardValueLabel);
  dayLabel = map.Remap(dayLabel);
  claimedBg = map.Remap(claimedBg);
  activeBg = map.Remap(activeBg);
}

void ClaimButton::Awake() { Wire(); }

// Takes its own sprite, touch area and first child label (unless given), once; the controller
// may disable the button before the button's object was ever shown.
void ClaimButton::Wire() {
  // A second pass would add the click handler again, running OnPress twice per tap, and could take
  // greyed colours for the original ones.
  if (wired) return;
  wired = true;
  if (!buttonSprite) buttonSprite = gameObject->GetComponent<platform::UISprite>();
  if (!buttonCollider) buttonCollider = gameObject->GetComponent<platform::UIButton>();
  if (!claimLabel)
    for (platform::Transform* child : transform->Children())
      if (auto* label = child->gameObject->GetComponent<platform::UILabel>()) {
        claimLabel = label;
        break;
      }
  // Tint multiplies these kept colours, not the current ones, so repeated calls do not add up: a
  // label channel of 0.8 goes to 0.4 when disabled, stays 0.4 if disabled again and returns to 0.8
  // when enabled.
  if (buttonSprite) spriteColor = buttonSprite->GetColor();
  if (claimLabel) labelColor = claimLabel->GetColor();
  if (buttonCollider) {
    buttonCollider->disabledTint = platform::Color(0.5f, 0.5f, 0.5f, 1.0f);
    platform::Ref<ClaimButton> self(this);
    buttonCollider->onClick.Add([self] {
      if (self) self->OnPress();
    });
  }
}

void ClaimButton::Start() {
  // The controller sets Instance in its own Awake, so it is looked up here and not in Wire.
  if (!controller) controller = DailyRewardsController::Instance;
  if (!controller) platform::Log::Error("DailyRewardsController.Instance not found!");
}

void ClaimButton::OnPress() {
  if (!isEnabled) return;
  if (!controller) {
    if (!missingLogged) platform::Log::Error("DailyRewardsController.Instance not found!");
    missingLogged = true;
    return;
  }
  controller->ClaimReward();
}

void ClaimButton::Tint(platform::Color color) {
  // The button tints its own sprite (its disabled tint); the label and a sprite the button
  // does not drive are tinted here.
  auto times = [](platform::Color a, platform::Color b) { return platform::Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); };
  if (buttonSprite && !buttonCollider) buttonSprite->SetColor(times(spriteColor, color));
  if (claimLabel) claimLabel->SetColor(times(labelColor, color));
}

void ClaimButton::DisableButton() {
  Wire();
  isEnabled = false;
  Tint(platform::Color(0.5f, 0.5f, 0.5f, 1.0f));
  if (buttonCollider) buttonCollider->SetIsEnabled(false);
}

void ClaimButton::EnableButton() {
  Wire();
  isEnabled = true;
  Tint(platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
  if (buttonCollider) buttonCollider->SetIsEnabled(true);
}

void ClaimButton::ShowSpinner(bool value) {
  if (spinner && spinner->ActiveSelf() != value) spinner->SetActive(value);
}

}  // namespace rewards
