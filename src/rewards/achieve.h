#pragma once
// One row of the achievements window: an achievement with five successive goals. Its progress
// and the number of goals already claimed are kept under "achieve_level_" + N and
// "achieve_reward_" + N (N the type's value name); the goals come from the configured table
// or are recomputed when the window opens.
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <string>

#include "economy/achievement_progress.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class UILabel;
class UISprite;
}  // namespace platform

namespace rewards {

using economy::TypeAchive;

enum class TypeRewardAchieve { Money = 0, Cristal = 1 };

class Achieve : public platform::Component {
 public:
  static constexpr int kGoals = 5;
  // The type's value name ("CollectMoney"), part of the keys; and back.
  static std::string TypeName(TypeAchive type);
  static std::optional<TypeAchive> ParseType(std::string_view name);
  static std::string LevelKey(TypeAchive type);
  static std::string RewardKey(TypeAchive type);
  // Whole seconds as hours:minutes:seconds ("1:02:05").
  static std::string TimeParser(float seconds);

  TypeAchive type = TypeAchive::MakeItem;
  TypeRewardAchieve typeReward = TypeRewardAchieve::Money;
  std::string achieveName;
  std::array<float, kGoals> levels{};
  std::array<int, kGoals> rewards{};
  float level = 0.0f;  // progress
  int rewardNum = 0;   // goals claimed, 0..5
  bool isShow = true;

  platform::Ref<platform::GameObject> btnGet, btnGetParent;
  platform::Ref<platform::UISprite> icon, statusFill, currencyIcon;
  platform::Ref<platform::UILabel> label, rewardAmount;
  std::array<platform::Ref<platform::GameObject>, kGoals> dots;

  void Load();
  void Save() const;
  void UpdateUI();
  // The claim button: pays the current goal's reward and moves on to the next goal. Does
  // nothing unless the current goal is reached (a second tap in the same frame pays nothing).
  void GetReward();
  bool CanClaim() const;

 protected:
  void Start() override;
  void OnCloned(const platform::CloneMap& map) override;
};

}  // namespace rewards
