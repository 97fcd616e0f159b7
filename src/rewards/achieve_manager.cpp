/*
 * Builds one Achieve row per entry of achieveInfos and routes progress from the rest of the game
 * to it. Before Init has run, AddLevel and SetLevel write straight to Prefs under the keys that
 * Achieve::Load reads, so nothing counted early is lost; afterwards they change the row, save it
 * and redraw it. Opening the window recounts the catalogue, quiz and helix achievements from their
 * sources instead of relying on increments.
 */
#include "rewards/achieve_manager.h"

#include <utility>

#include "economy/quiz_statistics.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/device_language.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_sprite.h"
#include "services/localization_manager.h"

namespace rewards {

using platform::Log;
using platform::Prefs;

namespace {

// The language chosen in the localization manager wins; the device language is used only when
// there is no manager.
bool SpeaksRussian() {
  if (services::LocalizationManager* texts = services::LocalizationManager::Instance.Get())
    return texts->userLanguage == platform::SystemLanguage::Russian;
  return platform::DeviceLanguage::IsRussian();
}

}  // namespace

void AchieveManager::Awake() {
  Instance = this;
  IAchievementProgress::current.Set(this, gameObject);
}

void AchieveManager::OnDestroy() { IAchievementProgress::current.Release(this); }

void AchieveManager::OnEnable() {
  // The flag pairs each Add with one Remove, so Rename is not called twice for one language
  // change.
  if (subscribed) return;
  services::LocalizationManager::OnLocaleChange.Add(this, &AchieveManager::Rename);
  subscribed = true;
}

void AchieveManager::OnDisable() {
  if (!subscribed) return;
  services::LocalizationManager::OnLocaleChange.Remove(this, &AchieveManager::Rename);
  subscribed = false;
}

void AchieveManager::Start() { StartRoutine(InitAfterFrames()); }

platform::Routine AchieveManager::InitAfterFrames() {
  for (int i = 0; i < 3; ++i) co_await platform::WaitForEndOfFrame();
  Init();
}

void AchieveManager::Init() {
  if (isInit) return;
  // Leaves before isInit is set, so progress keeps going straight to Prefs and the window does not
  // open.
  if (rowTemplate && !achievesGrid) {
    Log::Error("AchieveManager: a row template but no grid; the achievements are not shown");
    return;
  }
  const bool russian = SpeaksRussian();
  for (const AchieveInfo& info : achieveInfos) {
    // Without a template (a scene that only counts) the rows are bare objects under the manager.
    platform::GameObject* row =
        rowTemplate ? platform::Instantiate(rowTemplate.Get(), &achievesGrid->transform)
                    : platform::GameObject::Create("Achieve", transform);
    row->name = "Achieve_" + Achieve::TypeName(info.typeAchive);
    // A template must bring its own Achieve with its widgets wired up; a bare row gets a new one,
    // whose widget references stay empty.
    Achieve* a = rowTemplate ? row->GetComponent<Achieve>() : row->AddComponent<Achieve>();
    if (!a) {
      Log::Error("AchieveManager: the row template has no Achieve");
      platform::Destroy(row);
      continue;
    }
    row->SetActive(true);
    a->type = info.typeAchive;
    a->achieveName = russian ? info.RusName : info.engName;
    if (a->icon && info.icon) a->icon->SetSprite(info.icon);
    a->levels = info.levels;
    a->rewards = info.rewards;
    a->typeReward = info.typeReward;
    if (a->currencyIcon)
      a->currencyIcon->SetSprite(info.typeReward == TypeRewardAchieve::Cristal ? spriteCrystal : spriteMoney);
    // Comes after the fields above because Load uses the type for its keys and redraws with the
    // name, goals and rewards.
    a->Load();
    achieves.emplace_back(a);
  }
  // Laid out once, after the last row has been added.
  if (achievesGrid)
    if (auto* grid = achievesGrid->GetComponent<platform::UIGrid>()) grid->Reposition();
  // Set before onInit, so a listener that reports progress reaches the finished rows.
  isInit = true;
  onInit.Invoke();
}

// Changes names only; goals recomputed since Init stay as they are. Before Init there are no rows,
// and Init picks the language itself.
void AchieveManager::Rename() {
  const bool russian = SpeaksRussian();
  for (auto& a : achieves) {
    if (!a) continue;
    if (const AchieveInfo* info = InfoOf(a->type)) a->achieveName = russian ? info->RusName : info->engName;
    a->UpdateUI();
  }
}

const AchieveManager::AchieveInfo* AchieveManager::InfoOf(TypeAchive type) const {
  for (const AchieveInfo& info : achieveInfos)
    if (info.typeAchive == type) return &info;
  return nullptr;
}

// Returns the first live row of the type and also remembers it in tempAchieve; null when there is
// none.
Achieve* AchieveManager::Find(TypeAchive type) {
  for (auto& a : achieves)
    if (a && a->type == type) {
      tempAchieve = a;
      return a.Get();
    }
  return nullptr;
}

// Adds to the progress, whereas SetLevel replaces it. With 4 stored, adding 2 before Init leaves 6
// in Prefs for Load to pick up.
void AchieveManager::AddLevel(TypeAchive type, float value) {
  if (!isInit) {
    // A type outside the table will get no row, so no key is written for it.
    if (!InfoOf(type)) {
      Log::Error("Achieve With This Type Not Found");
      return;
    }
    Prefs::SetFloat(Achieve::LevelKey(type), Prefs::GetFloat(Achieve::LevelKey(type), 0.0f) + value);
    return;
  }
  Achieve* a = Find(type);
  if (!a) {
    Log::Error("Achieve With This Type Not Found");
    return;
  }
  a->level += value;
  a->Save();
  a->UpdateUI();
}

void AchieveManager::SetLevel(TypeAchive type, int value) {
  if (!isInit) {
    if (!InfoOf(type)) {
      Log::Error("Achieve With This Type Not Found");
      return;
    }
    Prefs::SetFloat(Achieve::LevelKey(type), static_cast<float>(value));
    return;
  }
  Achieve* a = Find(type);
  if (!a) {
    Log::Error("Achieve With This Type Not Found");
    return;
  }
  a->level = static_cast<float>(value);
  a->Save();
  a->UpdateUI();
}

// Does nothing until the rows exist. The three recounts then bring them up to date with what was
// unlocked or played since the last opening.
void AchieveManager::OpenAchievementsWindow() {
  if (!isInit) return;
  if (achievementsWindow) achievementsWindow->SetActive(true);
  CheckAllSlimesLockItems();
  CheckForQuiz();
  UpdateHelix();
}

void AchieveManager::CloseAchievementsWindow() {
  if (achievementsWindow) achievementsWindow->SetActive(false);
}

void AchieveManager::CheckAllSlimesLockItems() {
  // A catalogue achievement the table leaves out is not an error here.
  const std::pair<TypeAchive, int> checks[] = {{TypeAchive::BuyAllSequinsEasy, 1},
                                               {TypeAchive::BuyAllSequinsHard, 0},
                                               {TypeAchive::BuySequince_ColorByNumber, 6}};
  for (const auto& [type, category] : checks)
    if (InfoOf(type)) CheckSlimeLockItems(type, {category});
}

void AchieveManager::CheckColorByNumber() { CheckSlimeLockItems(TypeAchive::BuySequince_ColorByNumber, {1}); }

// Counts the slots that start locked as the total and those whose "lockitem_" entry is 1, the mark
// Symmetry::NextLevel writes, as progress. With 12 slots, 10 locked at the start and 4 of those
// opened, the row gets 4 of 10.
void AchieveManager::CheckSlimeLockItems(TypeAchive type, const std::vector<int>& categories) {
  economy::RewardedVideoController* store = economy::RewardedVideoController::Instance.Get();
  if (!store) return;  // nothing to count from; the row keeps its progress
  int total = 0, available = 0;
  for (int category : categories) {
    // A category the store does not have is skipped and adds nothing to either count.
    if (category < 0 || category >= static_cast<int>(store->lockItems.size())) continue;
    for (const economy::ListItem& slot : store->lockItems[category].listItems) {
      if (!slot.lockOnStart) continue;
      ++total;
      if (Prefs::GetInt("lockitem_" + std::to_string(slot.itemIndex), 0) == 1) ++available;
    }
  }
  UpdateAchievement(type, available, total);
}

void AchieveManager::CheckForQuiz() {
  const economy::IQuizStatistics* quiz = economy::IQuizStatistics::current.Get();
  if (!quiz) return;  // the quiz is not in this build: its rows keep their progress
  const int total = quiz->GetAllItemsCount();
  const std::pair<TypeAchive, int> checks[] = {{TypeAchive::QuizAllLevelsComplete, 0},
                                               {TypeAchive::Quiz2StarComplete, 2},
                                               {TypeAchive::Quiz3StarComplete, 3}};
  for (const auto& [type, stars] : checks)
    if (InfoOf(type)) UpdateAchievement(type, quiz->GetStarsItemsCount(stars), total);
}

void AchieveManager::UpdateHelix() {
  Achieve* a = Find(TypeAchive::HelixLevelReached);
  if (!a) {
    Log::Error("Achieve Not Found");
    return;
  }
  // The stored level replaces the progress; unlike UpdateAchievement, the goals stay as
  // configured.
  a->level = static_cast<float>(Prefs::GetInt(kHelixLevelKey, 0));
  a->Save();
  a->UpdateUI();
  a->Load();
}

// Spreads five goals evenly over the total, rounding down: 10 gives 2, 4, 6, 8, 10 and 7 gives 1,
// 2, 4, 5, 7.
std::array<float, Achieve::kGoals> AchieveManager::RecomputedGoals(int total) {
  std::array<float, Achieve::kGoals> goals{};
  const float fifth = static_cast<float>(total) * 0.2f;
  for (int i = 0; i < Achieve::kGoals; ++i) {
    const int goal = static_cast<int>(fifth * static_cast<float>(i + 1));
    // At least 1, so that zero progress cannot claim a goal; a total of 3 gives 1, 1, 1, 2, 3 and
    // a total of 0 gives five goals of 1.
    goals[i] = static_cast<float>(goal < 1 ? 1 : goal);
  }
  return goals;
}

// Replaces goals and progress but leaves rewardNum alone, so goals already claimed stay claimed
// when the total changes. The new goals are not stored: after a restart the configured ones apply
// until the next recount.
void AchieveManager::UpdateAchievement(TypeAchive type, int current, int total) {
  Achieve* a = Find(type);
  if (!a) {
    Log::Error("Achieve Not Found");
    return;
  }
  a->levels = RecomputedGoals(total);
  a->level = static_cast<float>(current);
  // Must come before Load, which reads the progress back from Prefs and would otherwise restore
  // the old value.
  a->Save();
  a->UpdateUI();
  a->Load();
}

}  // namespace rewards
