/*
 * Runs the daily calendar: it fetches the time, works out which day is open, pays it and stores
 * the result. Opening the window and claiming both go through Fetch, whose answer carries on in
 * Init or ClaimCurrentDailyReward, or shows the offline dialog when no time came. The prefs are
 * the lasting record, holding the day, a mark per claimed day and the time of the next claim. The
 * items' flags and the tiles are derived from them, so a change is saved first, then read by
 * UpdateDailyRewards, then shown by CreateDailyRewardItemsUI. Between requests Update moves the
 * clock on by frame time.
 */
#include "rewards/daily_rewards_controller.h"

#include <cmath>

#include "economy/rewarded_video_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "platform/store/time_stamp_text.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_scroll_view.h"
#include "rewards/internet_time.h"
#include "services/localization_manager.h"
#include "services/sound_player.h"

namespace rewards {

using platform::DateTime;
using platform::Log;
using platform::Prefs;

void DailyRewardsController::Awake() {
  Instance = this;
  if (closeDailyRewardContainerOnStart) {
    if (dailyRewardContainer) dailyRewardContainer->SetActive(false);
    if (offlineDialog) offlineDialog->SetActive(false);
    if (waitingDialog) waitingDialog->SetActive(false);
  }
  if (!debug && debugCoundownLabel) debugCoundownLabel->gameObject->SetActive(false);
}

void DailyRewardsController::OnDestroy() {
  // Another controller may have taken Instance over since; only the current holder clears it.
  if (Instance.Get() == this) Instance = nullptr;
}

void DailyRewardsController::OnEnable() {
  if (localeHandle) return;
  // The tiles' day names follow a change of language.
  localeHandle = services::LocalizationManager::OnLocaleChange.Add([this] {
    // Before the calendar is first built the counts differ or are zero, and there is nothing to
    // relabel.
    if (!rewardItemsMono.empty() && rewardItemsMono.size() == dailyRewards.size()) CreateDailyRewardItemsUI();
  });
}

void DailyRewardsController::OnDisable() {
  if (!localeHandle) return;
  services::LocalizationManager::OnLocaleChange.Remove(localeHandle);
  localeHandle = {};
}

bool DailyRewardsController::IsFetching() const { return fetch.IsRunning(); }

void DailyRewardsController::Fetch(Answer answer) {
  // One request at a time: a newer one replaces the older, whose answer is then not wanted.
  // A claim called off that way paid nothing and can be made again.
  if (fetch.IsRunning()) {
    StopRoutine(fetch);
    // The stopped claim's answer will not run, so the flag and spinner it would have cleared are
    // cleared here; a flag left set would make ClaimReward turn down every later claim.
    if (claimInFlight) {
      claimInFlight = false;
      if (claimButton) claimButton->ShowSpinner(false);
    }
  }
  fetch = StartRoutine(InternetTime::SetRequest(std::move(answer)));
}

void DailyRewardsController::ShowOffline() {
  if (dailyRewardContainer) dailyRewardContainer->SetActive(false);
  if (waitingDialog) waitingDialog->SetActive(false);
  if (offlineDialog) offlineDialog->SetActive(true);
}

void DailyRewardsController::OpenRewardsWindow() { InitRewards(); }

void DailyRewardsController::InitRewards() {
  if (dailyRewardContainer) dailyRewardContainer->SetActive(false);
  if (offlineDialog) offlineDialog->SetActive(false);
  // While the time is on its way a small spinner says so (rather than the no-connection
  // window, which would flash up on every opening).
  if (waitingDialog) waitingDialog->SetActive(true);
  Fetch([this](std::optional<DateTime> now) {
    if (!now) {
      ShowOffline();
      return;
    }
    // Init compares the stored claim time with currentDate, so the fetched time is set first. The
    // window appears only after the tiles have been filled.
    currentDate = *now;
    Init();
    if (waitingDialog) waitingDialog->SetActive(false);
    if (dailyRewardContainer) dailyRewardContainer->SetActive(true);
    if (offlineDialog) offlineDialog->SetActive(false);
  });
}

void DailyRewardsController::CloseRewardsWindow() {
  // A claim in flight is left running, so its answer can still pay and save the day after the
  // window has closed.
  if (fetch.IsRunning() && !claimInFlight) StopRoutine(fetch);  // the opening is called off
  if (waitingDialog && waitingDialog->ActiveSelf()) waitingDialog->SetActive(false);
  if (dailyRewardContainer && dailyRewardContainer->ActiveSelf())
    dailyRewardContainer->SetActive(false);
  else if (offlineDialog && offlineDialog->ActiveSelf())
    offlineDialog->SetActive(false);
}

bool DailyRewardsController::ClaimToday() const {
  // Also covers a list that is not filled yet; such a day counts as unclaimed.
  if (currentRewardDay < 0 || currentRewardDay >= static_cast<int>(dailyRewards.size())) return false;
  return dailyRewards[currentRewardDay].rewardClaimed;
}

void DailyRewardsController::SetClaimEnabled(bool value) {
  if (!claimButton) return;
  if (value)
    claimButton->EnableButton();
  else
    claimButton->DisableButton();
}

void DailyRewardsController::Init() {
  // This is the day of the last saved claim, counted from 0; CheckLastTime steps it on if the next
  // day has opened since.
  currentRewardDay = Prefs::GetInt(prefKey, 0);
  if (currentRewardDay < 0 || currentRewardDay >= Period()) {
    Log::Warning("DailyRewardsController: " + prefKey + " holds day " + std::to_string(currentRewardDay) +
                 ", outside the calendar; starting it over");
    ResetDailyRewards();
  }
  // CheckLastTime may start the calendar over, which refreshes items and tiles, so the list has to
  // be complete before it runs.
  if (generateDailyRewards && static_cast<int>(dailyRewards.size()) != Period()) GenerateDailyRewards();
  CheckLastTime();
  // No stored claim time means a calendar that is new or just started over: its first day is open
  // at once.
  if (!needCountDown) SetClaimEnabled(true);
  // The items are filled after CheckLastTime because it may have moved currentRewardDay, which
  // decides the active one. ClaimToday below reads the flags set here.
  if (generateDailyRewards) GenerateDailyRewards();
  else UpdateDailyRewards();
  CreateDailyRewardItemsUI();
  if (ClaimToday()) SetClaimEnabled(false);
  if (!needDragScrollView && dragScrollView) dragScrollView->SetActive(false);
  UpdateOpenButton();
}

void DailyRewardsController::UpdateOpenButton() {
  if (!openButton) return;
  if (!useOpenButton || (hideOpenButtonIfRewardClaimed && ClaimToday() && !debug)) openButton->SetActive(false);
}

void DailyRewardsController::CheckLastTime() {
  needCountDown = Prefs::HasKey(prefTimeKey);
  if (!needCountDown) return;
  std::optional<DateTime> stored = platform::TimeStampText::Read(Prefs::GetString(prefTimeKey));
  if (!stored) {
    Log::Warning("DailyRewardsController: " + prefTimeKey + " is not a time stamp; starting the calendar over");
    ResetDailyRewards();
    return;
  }
  nextClaimDate = *stored;
  // Seconds since the next claim opened, negative while it is still closed. With updateDayTime at,
  // say, 86400 and an opening at midnight: 22:00 the evening before gives -7200 and the button
  // stays off, 08:00 gives 28800 and the day steps on, and 30 hours after the opening gives
  // 108000, a missed day, so the calendar starts over.
  const double d = (currentDate - nextClaimDate).TotalSeconds();
  if (d < 0.0) {
    isUpdated = false;
    SetClaimEnabled(false);
  } else if (d < updateDayTime) {
    // After the last day the calendar wraps round: with a period of 7, index 5 steps to 6, but
    // index 6 leads back to 0.
    if (currentRewardDay < Period() - 1) {
      // The step is kept in memory only and is saved with the claim. Init reads the stored day
      // again, so opening the window twice does not step twice.
      currentRewardDay += 1;
      SetClaimEnabled(true);
    } else {
      ResetDailyRewards();
    }
    isUpdated = true;
  } else if (d > updateDayTime) {
    ResetDailyRewards();
    isUpdated = true;
  }
}

// Clears the stored progress and opens the first day. CheckLastTime can call this and is called
// from here in turn; the time key is deleted before that, so the inner call finds no key and
// returns at once instead of recursing.
void DailyRewardsController::ResetDailyRewards() {
  needCountDown = false;
  Prefs::DeleteKey(prefKey);
  Prefs::DeleteKey(prefTimeKey);
  for (int i = 0; i < Period(); ++i) Prefs::DeleteKey(DayKey(i));
  currentRewardDay = 0;
  CheckLastTime();
  UpdateDailyRewards();
  CreateDailyRewardItemsUI();
  SetClaimEnabled(true);
}

void DailyRewardsController::GenerateDailyRewards() {
  if (!generateDailyRewards) return;
  dailyRewards.clear();
  int ordinaryAmount = generatedRewardStartValue, bonusAmount = generatedRewardStartValue;
  int ordinaryCount = 0, bonusCount = 0;
  for (int k = 1; k <= Period(); ++k) {
    const bool bonus = generatedRewardBonusStep != 0 && k % generatedRewardBonusStep == 0;
    int& amount = bonus ? bonusAmount : ordinaryAmount;
    int& j = bonus ? bonusCount : ordinaryCount;
    // Ordinary and bonus days each keep their own running amount and count, and the increase
    // itself grows each time. With a start of 100 and a step of 10, ordinary days give 100, 110,
    // 130, 160. With a bonus step of 7, day 7 gives the first bonus amount, 100, and day 14 gives
    // 110.
    amount += generatedRewardStepValue * j;
    ++j;
    DailyRewardItem item;
    item.rewardType = bonus ? bonusGeneratedRewardType : mainGeneratedRewardType;
    item.rewardValue = std::to_string(amount);
    item.name = DailyRewardTypeName(item.rewardType) + "_" + item.rewardValue;
    if (const DailyRewardSprite* sprite = SpriteOf(item.rewardType, false)) item.rewardIcon = sprite->activeIcons;
    dailyRewards.push_back(std::move(item));
  }
  // Fresh items start unclaimed; this puts the stored marks back on them.
  UpdateDailyRewards();
}

const DailyRewardSprite* DailyRewardsController::SpriteOf(DailyRewardType type, bool withSound) const {
  // The first match wins. The pointer leads into rewardItemSprites, so it must not be kept across
  // a change to that list.
  for (const DailyRewardSprite& sprite : rewardItemSprites)
    if (sprite.type == type && (!withSound || sprite.getRewardSound)) return &sprite;
  return nullptr;
}

void DailyRewardsController::UpdateDailyRewards() {
  if (dailyRewards.empty()) {
    Log::Error("Daily Rewards List is Empty!!!");
    return;
  }
  for (int i = 0; i < static_cast<int>(dailyRewards.size()); ++i) {
    DailyRewardItem& item = dailyRewards[i];
    if (const DailyRewardSprite* sprite = SpriteOf(item.rewardType, false)) item.rewardIcon = sprite->activeIcons;
    // The stored mark overrides the flag in memory, so a claim has to be saved before this runs. A
    // claimed day is not active, even when it is the current one.
    item.rewardClaimed = Prefs::GetInt(DayKey(i), 0) == 1;
    item.rewardActive = i == currentRewardDay && !item.rewardClaimed;
  }
}

void DailyRewardsController::CreateDailyRewardItemsUI() {
  if (useUIGenerator) {
    if (!tileTemplate || !rewardItemsContainer) {
      Log::Error("DailyRewardsController: no tile template or container; the calendar has no tiles");
      return;
    }
    // Tiles are made once per calendar size and refreshed after that.
    if (rewardItemsMono.size() != dailyRewards.size()) {
      for (auto& tile : rewardItemsMono)
        if (tile) platform::Destroy(tile->gameObject);
      rewardItemsMono.clear();
      for (std::size_t i = 0; i < dailyRewards.size(); ++i) {
        platform::GameObject* go = platform::Instantiate(tileTemplate.Get(), &rewardItemsContainer->transform);
        go->name = "Day" + std::to_string(i + 1);
        go->SetActive(true);
        // The entry is null if the template lacks the component, hence the check before each
        // InitItem below.
        rewardItemsMono.emplace_back(go->GetComponent<DailyRewardItemMono>());
      }
      if (auto* grid = rewardItemsContainer->GetComponent<platform::UIGrid>()) {
        grid->maxPerLine = tableGridType == TableGridType::OneRow ? 0 : customTableGridCols;
        grid->Reposition();
      }
    }
  } else if (rewardItemsMono.size() != dailyRewards.size()) {
    Log::Error("rewardItemsMono items count != dailyRewards items count!!");
    return;
  }
  for (std::size_t i = 0; i < dailyRewards.size(); ++i) {
    const DailyRewardItem& item = dailyRewards[i];
    if (rewardItemsMono[i])
      rewardItemsMono[i]->InitItem(static_cast<int>(i) + 1, item.rewardIcon, item.rewardClaimed, item.rewardActive,
                                   item.rewardValue);
  }
  // The centring is left to LateUpdate, so several refreshes in one frame lead to a single move.
  needToBeCentered = true;
}

void DailyRewardsController::LateUpdate() {
  if (!needToBeCentered) return;
  needToBeCentered = false;
  if (!itemsScrollView || tableGridType != TableGridType::OneRow) return;
  if (currentRewardDay < 0 || currentRewardDay >= static_cast<int>(rewardItemsMono.size())) return;
  // The grid is laid out and the view reset before the first centring only; later refreshes just
  // move the view to the current day.
  if (updateOnce) {
    if (auto* grid = rewardItemsContainer ? rewardItemsContainer->GetComponent<platform::UIGrid>() : nullptr)
      grid->Reposition();
    itemsScrollView->ResetPosition();
    updateOnce = false;
  }
  if (auto& tile = rewardItemsMono[currentRewardDay]) itemsScrollView->CenterOn(tile->transform);
}

void DailyRewardsController::ClaimReward() {
  if (claimInFlight || ClaimToday()) return;
  if (claimButton && !claimButton->isEnabled) return;
  // This has to come before claimInFlight is set: Fetch, finding a request still running, would
  // take it for a replaced claim and clear the flag again.
  if (fetch.IsRunning()) StopRoutine(fetch);  // an older request is not wanted any more
  claimInFlight = true;
  SetClaimEnabled(false);
  if (claimButton) claimButton->ShowSpinner(true);
  Fetch([this](std::optional<DateTime> now) {
    claimInFlight = false;
    if (claimButton) claimButton->ShowSpinner(false);
    if (!now) {
      ShowOffline();
      return;
    }
    ClaimCurrentDailyReward(*now);
  });
}

void DailyRewardsController::ClaimCurrentDailyReward(DateTime now) {
  currentDate = now;
  isUpdated = false;
  // The server's time decides, not the moment the window was opened: a claim that is not open
  // yet pays nothing, and one after a missed day starts the calendar over first.
  if (needCountDown) {
    const double d = (currentDate - nextClaimDate).TotalSeconds();
    if (d < 0.0) {
      Log::Warning("DailyRewardsController: the next claim is not open yet; nothing paid");
      UpdateDailyRewards();
      CreateDailyRewardItemsUI();
      SetClaimEnabled(false);
      return;
    }
    // The claim then goes on below with the first day, so a player who missed a day is still paid
    // for index 0.
    if (d > updateDayTime) ResetDailyRewards();
  }
  if (currentRewardDay < 0 || currentRewardDay >= static_cast<int>(dailyRewards.size())) {
    Log::Error("DailyRewardsController: today's day " + std::to_string(currentRewardDay) + " is not in the calendar");
    return;
  }
  DailyRewardItem& today = dailyRewards[currentRewardDay];
  if (today.rewardClaimed) return;
  // Only these two types need the store; the others go ahead without it.
  const bool pays = today.rewardType == DailyRewardType::Money || today.rewardType == DailyRewardType::Crystals;
  if (pays && !economy::RewardedVideoController::Instance) {
    // Kept for a later claim rather than marked paid for nothing.
    platform::ReportMissingService("a daily reward");
    SetClaimEnabled(true);
    return;
  }
  today.ClaimReward();
  // Looks for an entry that has a sound, which need not be the one that supplied the icons.
  if (const DailyRewardSprite* sprite = SpriteOf(today.rewardType, true))
    if (services::SoundPlayer* sound = services::SoundPlayer::Instance.Get()) sound->PlaySound(sprite->getRewardSound, 1.0f);
  // ClaimReward has just set rewardClaimed, so the check of ClaimToday in here already sees the
  // day as claimed.
  UpdateOpenButton();
  // Saved before the refresh: UpdateDailyRewards reads the day's mark from the prefs and would
  // otherwise turn the day back to unclaimed.
  SaveRewardData();
  UpdateDailyRewards();
  CreateDailyRewardItemsUI();
  SetClaimEnabled(false);
}

void DailyRewardsController::SaveRewardData() {
  // Writes the time key; the single Flush at the end then covers the time, the day and the mark
  // together.
  UpdateLastTime();
  Prefs::SetInt(prefKey, currentRewardDay);
  Prefs::SetInt(DayKey(currentRewardDay), 1);
  Prefs::Flush();
}

void DailyRewardsController::UpdateLastTime() {
  if (debug) {
    nextClaimDate = currentDate.AddSeconds(updateDayTime);
  } else {
    // Fills the day up to the next midnight. From 21:15:40, 2 hours lead to 23:15:40, 44 minutes
    // to 23:59:40 and 20 seconds to 00:00:00 of the next day.
    nextClaimDate = currentDate.AddHours(23 - currentDate.Hour())
                        .AddMinutes(59 - currentDate.Minute())
                        .AddSeconds(60 - currentDate.Second());
  }
  Prefs::SetString(prefTimeKey, platform::TimeStampText::Write(nextClaimDate));
  needCountDown = true;
}

void DailyRewardsController::Update() {
  // Back from a pause: the time is fetched again (the device may have slept for days).
  const platform::Engine* engine = platform::Engine::Current();
  const bool paused = engine && engine->Paused();
  // True only in the first frame after a pause. A claim in flight is left alone, because a new
  // request would call it off.
  if (wasPaused && !paused && needCountDown && !claimInFlight) {
    Fetch([this](std::optional<DateTime> now) {
      if (now) {
        currentDate = *now;
      } else if (dailyRewardContainer && dailyRewardContainer->ActiveInHierarchy()) {
        ShowOffline();
      }
    });
  }
  wasPaused = paused;

  if (!needCountDown) return;
  // Unscaled time keeps the countdown right when the game's time scale changes.
  currentDate = currentDate.AddSeconds(platform::Time::unscaledDeltaTime);
  difference = currentDate - nextClaimDate;
  if (debug && debugCoundownLabel)
    debugCoundownLabel->SetText(std::to_string(static_cast<long long>(difference.TotalSeconds())));
  const bool claimed = ClaimToday();
  // The open day was left unclaimed for its whole span, so the calendar starts over without asking
  // for the time again.
  if (!claimed && !dailyRewards.empty() && difference.TotalSeconds() >= updateDayTime) {
    ResetDailyRewards();
  } else if (claimed && difference.Ticks() >= 0 && !isUpdated && !claimInFlight) {
    // Set before the request, as otherwise each frame would replace it with a new one and no
    // answer might arrive. If the fetched time turns out to lie before the opening, CheckLastTime
    // clears the flag and the countdown goes on.
    isUpdated = true;
    Fetch([this](std::optional<DateTime> now) {
      if (!now) {
        if (dailyRewardContainer && dailyRewardContainer->ActiveInHierarchy()) ShowOffline();
        return;
      }
      currentDate = *now;
      CheckLastTime();
      UpdateDailyRewards();
      CreateDailyRewardItemsUI();
    });
  }
}

}  // namespace rewards
