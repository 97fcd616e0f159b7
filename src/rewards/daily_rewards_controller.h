#pragma once
// The daily rewards calendar: a week (or four weeks) of rewards, one claim a day. The day only
// advances when the player claims on consecutive days; a missed day starts the calendar over.
// Its clock is a web server's (InternetTime), never the device's: the reference now is
// fetched when the window opens and before every claim, and then advances by the frames'
// unscaled time. Without an answer the no-connection window shows instead of the calendar.
//
// Kept under prefKey (today's day index), prefKey + "_" + day (1 = claimed in this cycle)
// and prefTimeKey (the moment the next claim opens, as the 64-bit time-stamp text); a reset
// deletes them all. Every request runs off the main thread; while the claim's request runs
// the claim button is disabled and shows its spinner, and a day is paid at most once.
//
// The class stays one piece: the calendar's rules, its windows and its tiles change together.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/store/date_time.h"
#include "rewards/daily_reward_item.h"

namespace platform {
class GameObject;
class UILabel;
class UIScrollView;
}  // namespace platform

namespace rewards {

class DailyRewardsController : public platform::Component {
 public:
  static inline platform::Ref<DailyRewardsController> Instance;

  DailyRewardsPeriod rewardsPeriod = DailyRewardsPeriod::Week;
  double updateDayTime = 86401.0;  // seconds of grace after the claim moment
  std::vector<DailyRewardSprite> rewardItemSprites;
  bool generateDailyRewards = false;
  int generatedRewardStartValue = 100, generatedRewardStepValue = 50;
  int generatedRewardBonusStep = 7;
  DailyRewardType mainGeneratedRewardType = DailyRewardType::Money;
  DailyRewardType bonusGeneratedRewardType = DailyRewardType::Crystals;
  std::vector<DailyRewardItem> dailyRewards;
  platform::Ref<platform::GameObject> dailyRewardContainer, offlineDialog;
  platform::Ref<platform::GameObject> waitingDialog;  // shown while the opening request runs
  platform::Ref<ClaimButton> claimButton;
  bool useOpenButton = false, hideOpenButtonIfRewardClaimed = true;
  platform::Ref<platform::GameObject> openButton;
  bool closeDailyRewardContainerOnStart = false;
  bool useUIGenerator = true;
  platform::Ref<platform::GameObject> tileTemplate, rewardItemsContainer;
  std::vector<platform::Ref<DailyRewardItemMono>> rewardItemsMono;
  TableGridType tableGridType = TableGridType::Custom;
  int customTableGridCols = 4;
  platform::Ref<platform::UIScrollView> itemsScrollView;
  bool needDragScrollView = true;
  platform::Ref<platform::GameObject> dragScrollView;
  int currentRewardDay = 0;
  bool debug = false;
  platform::Ref<platform::UILabel> debugCoundownLabel;
  bool isUpdated = false, needCountDown = false, needToBeCentered = false, updateOnce = true;
  platform::DateTime currentDate, nextClaimDate;
  platform::TimeSpan difference;
  std::string prefKey = "DailyRewardDay", prefTimeKey = "DailyRewardLastClaimDate";

  int Period() const { return static_cast<int>(rewardsPeriod); }
  std::string DayKey(int day) const { return prefKey + "_" + std::to_string(day); }

  // The open button's action: fetches the time and opens the calendar.
  void OpenRewardsWindow();
  void InitRewards();
  void CloseRewardsWindow();
  // The claim button's action.
  void ClaimReward();
  bool ClaimToday() const;
  bool IsFetching() const;

  void Init();
  void CheckLastTime();
  void ResetDailyRewards();
  void GenerateDailyRewards();
  void UpdateDailyRewards();
  void CreateDailyRewardItemsUI();
  void SaveRewardData();
  void UpdateLastTime();
  // Pays today with now as the reference time.
  void ClaimCurrentDailyReward(platform::DateTime now);

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  using Answer = std::function<void(std::optional<platform::DateTime>)>;
  void Fetch(Answer answer);
  void ShowOffline();
  void UpdateOpenButton();
  void SetClaimEnabled(bool value);
  const DailyRewardSprite* SpriteOf(DailyRewardType type, bool withSound) const;

  platform::RoutineHandle fetch;
  bool claimInFlight = false;
  bool wasPaused = false;
  platform::EventHandle localeHandle;
};

}  // namespace rewards
