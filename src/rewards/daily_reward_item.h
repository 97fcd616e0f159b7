#pragma once
// The daily calendar's pieces: one day's data (DailyRewardItem), the icons and sound of a kind
// of reward (DailyRewardSprite), one day's tile (DailyRewardItemMono) and the claim button.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"

namespace platform {
class AudioClip;
class GameObject;
class Sprite;
class UIButton;
class UILabel;
class UISprite;
}  // namespace platform

namespace rewards {

class DailyRewardsController;

enum class DailyRewardType { Money = 0, Crystals = 1, GameItem = 2, Custom = 3 };
enum class DailyRewardsPeriod { Week = 7, Month = 28 };
enum class TableGridType { OneRow = 0, Custom = -1 };

std::string DailyRewardTypeName(DailyRewardType type);

struct DailyRewardItem {
  std::string name;
  bool rewardClaimed = false;
  bool rewardActive = false;
  DailyRewardType rewardType = DailyRewardType::Money;
  std::vector<std::shared_ptr<platform::Sprite>> rewardIcon;  // [0] active look, [1] the others
  std::string rewardValue;  // the amount as text; "-1" hides it

  // Marks the day claimed and pays it (DailyRewardClaimController).
  void ClaimReward();
};

struct DailyRewardSprite {
  DailyRewardType type = DailyRewardType::Money;
  std::shared_ptr<platform::AudioClip> getRewardSound;
  std::vector<std::shared_ptr<platform::Sprite>> activeIcons;
};

// One day's tile.
class DailyRewardItemMono : public platform::Component {
 public:
  platform::Ref<platform::UISprite> rewardIcon;
  platform::Ref<platform::UILabel> rewardValueLabel, dayLabel;
  platform::Ref<platform::GameObject> claimedBg, activeBg;

  void InitItem(int day, const std::vector<std::shared_ptr<platform::Sprite>>& icons, bool claimed, bool active,
                const std::string& value);
  void ClaimItem(bool flag);
  void ActiveItem(bool flag);

 protected:
  void OnCloned(const platform::CloneMap& map) override;
};

// The claim button: greyed out and deaf to taps while disabled; while the claim's time request
// runs it also shows its spinner.
class ClaimButton : public platform::Component {
 public:
  bool isEnabled = true;
  platform::Ref<platform::UISprite> buttonSprite;
  platform::Ref<platform::UIButton> buttonCollider;
  platform::Ref<platform::UILabel> claimLabel;
  platform::Ref<DailyRewardsController> controller;
  platform::Ref<platform::GameObject> spinner;

  void DisableButton();
  void EnableButton();
  void ShowSpinner(bool value);
  void OnPress();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Wire();
  void Tint(platform::Color color);
  bool wired = false;
  platform::Color spriteColor = platform::Color::White(), labelColor = platform::Color::White();
  bool missingLogged = false;
};

}  // namespace rewards
