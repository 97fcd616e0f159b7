#pragma once
// The achievements: one row (Achieve) per configured entry, built three frames after the
// scene starts inside the window's grid, and the progress reports of the game by type. Some
// achievements count as things happen (coins collected, wheel spins); others are recomputed
// from saved state each time the window opens (quiz stars, bought pictures, the helix level).
//
// A scene without the window (one that only counts, like the design maker's) gives no row
// template: its rows are bare objects that keep the keys current.
//
// Reports that come before the rows exist (a start-up credit of the store) are written to the
// row's keys directly, so the rows read them when they are built.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "economy/achievement_progress.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "rewards/achieve.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

namespace rewards {

class AchieveManager : public platform::Component, public economy::IAchievementProgress {
 public:
  static inline platform::Ref<AchieveManager> Instance;
  static constexpr const char* kHelixLevelKey = "HelixGame_CurrentLevel";

  struct AchieveInfo {
    std::string engName, RusName;
    TypeAchive typeAchive = TypeAchive::MakeItem;
    std::shared_ptr<platform::Sprite> icon;
    std::array<float, Achieve::kGoals> levels{};
    std::array<int, Achieve::kGoals> rewards{};
    TypeRewardAchieve typeReward = TypeRewardAchieve::Money;
  };

  bool isInit = false;
  std::vector<AchieveInfo> achieveInfos;
  std::vector<platform::Ref<Achieve>> achieves;
  platform::Ref<platform::GameObject> rowTemplate;  // a template holding an Achieve (optional)
  platform::Ref<platform::GameObject> achievesGrid, achievementsWindow;
  bool isIOSRemoveAchieve_PhotoSlime = false;
  std::shared_ptr<platform::Sprite> spriteMoney, spriteCrystal;
  platform::Ref<Achieve> tempAchieve;
  // Raised after the rows were built.
  platform::Event<> onInit;

  // IAchievementProgress.
  void AddLevel(TypeAchive type, int value) override { AddLevel(type, static_cast<float>(value)); }
  void AddLevel(TypeAchive type, float value) override;
  void SetLevel(TypeAchive type, int value) override;

  void OpenAchievementsWindow();
  void CloseAchievementsWindow();
  void CheckAllSlimesLockItems();
  void CheckColorByNumber();
  void CheckSlimeLockItems(TypeAchive type, const std::vector<int>& categories);
  void CheckForQuiz();
  void UpdateHelix();
  // Goals at 20 %, 40 % ... 100 % of total (at least 1 each), progress current.
  void UpdateAchievement(TypeAchive type, int current, int total);
  static std::array<float, Achieve::kGoals> RecomputedGoals(int total);

  // The first row of the type (null when there is none).
  Achieve* Find(TypeAchive type);
  // Builds the rows now (the routine's last step).
  void Init();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::Routine InitAfterFrames();
  void Rename();
  const AchieveInfo* InfoOf(TypeAchive type) const;
  bool subscribed = false;
};

}  // namespace rewards
