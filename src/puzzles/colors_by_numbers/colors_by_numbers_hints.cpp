/*
 * Keeps the stock of hints, the one running hint and the timed offer of more for a video, and
 * writes what must last to Prefs so that Start can pick it up again. TakeHint spends a hint and
 * has the picture highlight the chosen number; Update then counts it down and raises OnHintFinish,
 * which Start has bound to HintOff. A second cycle in Update waits, shows the offer for a while
 * and waits again. AdDialogYes subscribes GiveHints to the rewarded video event, and GiveHints
 * refills the stock.
 */
#include "puzzles/colors_by_numbers/colors_by_numbers_hints.h"

#include <cmath>

#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "puzzles/colors_by_numbers/colors_by_numbers.h"
#include "services/ads_manager.h"

namespace cbn {

using platform::Prefs;
using platform::Time;

// ---- Timer ----

void ColorsByNumbersHints::Timer::CheckTimerOnStart() {
  // With nothing stored this is a full hintTime; a stored value lets an interrupted hint go on
  // with what was left, say 7.5 of its 20 seconds.
  currentHintTimer = Prefs::GetFloat(kHintTimerValueKey, hintTime);
}

void ColorsByNumbersHints::Timer::SetStartHintTime(float time) {
  timeOnStartHint = time;
  Prefs::SetFloat(kStartHintTimeKey, time);
}

void ColorsByNumbersHints::Timer::SetShowHint4AdTime(float time) {
  timeOnShowHint4Ad = time;
  Prefs::SetFloat(kTimeOnShowHint4AdKey, time);
}

void ColorsByNumbersHints::Timer::ResetTimer() {
  currentHintTimer = hintTime;
  Prefs::SetFloat(kHintTimerValueKey, hintTime);
}

// The test comes after the subtraction, so the frame that crosses zero already reports the end:
// 0.01 left less a frame of 0.02 gives -0.01 and true.
bool ColorsByNumbersHints::Timer::CheckTimer() {
  if (currentHintTimer > 0.0f) {
    currentHintTimer -= Time::deltaTime;
    Prefs::SetFloat(kHintTimerValueKey, currentHintTimer);
  }
  return currentHintTimer <= 0.0f;
}

// Besides answering, this stores the wait so far, which Start needs to continue it in a later run.
bool ColorsByNumbersHints::Timer::CheckAdTimerDelay() {
  float difference = Time::time - timeOnShowHint4Ad;
  Prefs::SetFloat(kHint4AdTimeDifferenceKey, difference);
  return difference > ShowHint4AdDelay;
}

bool ColorsByNumbersHints::Timer::CheckAdTimerShow() const { return Time::time - saveTime > ShowHint4AdTime; }

// ---- lifecycle ----

void ColorsByNumbersHints::Awake() {
  Instance = this;
  shell::IColorsByNumbersHints::current.Set(this, this);
}

void ColorsByNumbersHints::OnDestroy() {
  // The event is static and can outlast this component, so a pending handler has to go with it.
  if (giveHintsWaiting) services::AdsManager::OnRewardedVideoShown.Remove(this, &ColorsByNumbersHints::GiveHints);
  // Another component may have taken Instance since, and its entry must stay.
  if (Instance.Get() == this) Instance = nullptr;
  shell::IColorsByNumbersHints::current.Release(this);
}

void ColorsByNumbersHints::Start() {
  const float now = Time::time;
  timer.SetStartSceneTime(now);
  timer.CheckTimerOnStart();
  if (Prefs::HasKey(kHintActiveKey)) active = Prefs::GetInt(kHintActiveKey) == 1;
  if (Prefs::HasKey(kStartHintTimeKey)) {
    timer.SetStartHintTime(Prefs::GetFloat(kStartHintTimeKey));
    // The clock restarts with the application: a start time ahead of it is from an earlier run.
    if (timer.timeOnStartHint > now) timer.SetStartHintTime(now - Prefs::GetFloat(kHintTimeDifferenceKey, 0.0f));
  }
  // Moves the stored wait onto this run's clock: 60 seconds waited and a clock at 5 give a start
  // of -55, so the 90 second delay is over once the clock passes 35. Zero or less means there is
  // no wait to carry on, and a new one begins now.
  const float waited = Prefs::GetFloat(kHint4AdTimeDifferenceKey, 0.0f);
  timer.SetShowHint4AdTime(waited > 0.0f ? now - waited : now);
  OnHintFinish.Add(this, &ColorsByNumbersHints::HintOff);
  // The stock has to be loaded before UseHint below, which compares it with maxHints.
  if (Prefs::HasKey(kHintCountKey)) {
    hintCount = Prefs::GetInt(kHintCountKey);
    if (hintCount == maxHints) canShowHintForAd = false;
  } else {
    hintCount = kStartingHints;
    Prefs::SetInt(kHintCountKey, hintCount);
  }
  // A hint that was still running is lit again without touching the stock; TakeHint has already
  // paid for it.
  if (active) {
    if (ColorsByNumbers* mode = ColorsByNumbers::Instance.Get()) UseHint(mode->currentNumber);
  }
  SetLabel();
  UpdateButton(hintCount > 0);
  if (timerLable) timerLable->gameObject->SetActive(active);
  if (timerLable && active) timerLable->SetText(CountdownText(timer.currentHintTimer));
}

void ColorsByNumbersHints::Update() {
  // This holds the hint's countdown, but the offer's waits are differences to Time::time and go on
  // growing meanwhile.
  if (stopTimer) return;
  if (active) {
    if (timer.CheckTimer()) {
      // Cleared before UpdateButton, which keeps the button disabled as long as a hint is active.
      active = false;
      UpdateButton(hintCount > 0);
      Prefs::SetInt(kHintActiveKey, 0);
      OnHintFinish.Invoke();
      if (timerLable) timerLable->gameObject->SetActive(false);
    } else if (timerLable) {
      timerLable->SetText(CountdownText(timer.currentHintTimer));
    }
  }
  // The timer check stands last because it writes to Prefs: while an offer is up it is not
  // reached, and the -1 stored below survives.
  if (canShowHintForAd && !HintForAdShow && timer.CheckAdTimerDelay()) {
    if (hintpingponganim) {
      hintpingponganim->SetEnabled(true);
      hintpingponganim->PlayForward();
    }
    HintForAdShow = true;
    ShowOffer(true);
    // The showing time starts here; the check below runs in this same frame and would otherwise
    // measure from an old time and could end the offer at once.
    timer.saveTime = Time::time;
    // Marks the wait as used up, so that leaving during the offer makes Start begin a new wait.
    Prefs::SetFloat(kHint4AdTimeDifferenceKey, -1.0f);
  }
  if (HintForAdShow && timer.CheckAdTimerShow()) {
    if (hintpingponganim) {
      hintpingponganim->ResetToBeginning();
      hintpingponganim->Sample(0.0f, false);
      hintpingponganim->SetEnabled(false);
    }
    HintForAdShow = false;
    ShowOffer(false);
    // The next wait counts from the end of this offer, not from its beginning.
    timer.SetShowHint4AdTime(Time::time);
  }
}

// ---- hints ----

void ColorsByNumbersHints::UpdateButton(bool flag) {
  const bool enabled = flag && !active;
  if (!button) return;
  const int look = enabled ? 1 : 0;
  if (buttonSprites[look]) button->SetSprite(buttonSprites[look]);
  button->SetColor(buttonColors[look]);
  button->raycastTarget = enabled;
}

void ColorsByNumbersHints::TakeHint() {
  // One hint at a time: a tap during a running hint or with an empty stock costs nothing.
  if (active || hintCount <= 0) return;
  const float now = Time::time;
  timer.SetStartHintTime(now);
  timer.SetShowHint4AdTime(now);
  Prefs::SetInt(kHintActiveKey, 1);
  if (timerLable) timerLable->gameObject->SetActive(true);
  active = true;
  UpdateButton(false);
  if (ColorsByNumbers* mode = ColorsByNumbers::Instance.Get()) UseHint(mode->currentNumber);
  hintCount -= 1;
  SetLabel();
  Prefs::SetInt(kHintCountKey, hintCount);
  // Without the refill the next CheckTimer would still find the run-out value of the previous hint
  // and end this one immediately.
  timer.ResetTimer();
  if (timerLable) timerLable->SetText(CountdownText(timer.currentHintTimer));
}

// Only moves the highlight; stock and countdown stay as they are, so changing the number during a
// hint is free.
void ColorsByNumbersHints::UseHint(int number) {
  if (ColorsByNumbers* mode = ColorsByNumbers::Instance.Get()) mode->Highlight(number);
  if (hintCount != maxHints) canShowHintForAd = true;
}

void ColorsByNumbersHints::HintOff() {
  if (ColorsByNumbers* mode = ColorsByNumbers::Instance.Get()) mode->Highlight(0);
}

// ---- the offer of hints for a video ----

void ColorsByNumbersHints::ShowOffer(bool show) {
  if (!HintForAd) return;
  auto* scale = HintForAd->GetComponent<platform::TweenScale>();
  if (show) {
    HintForAd->SetActive(true);
    if (scale) scale->PlayForward();
  } else if (scale) {
    scale->PlayReverse();
    // Out of the way (and of the taps) once it has shrunk.
    scale->AddOnFinishedOnce([offer = HintForAd] {
      if (offer) offer->SetActive(false);
    });
  } else {
    HintForAd->SetActive(false);
  }
}

void ColorsByNumbersHints::OpenAdDialog() {
  if (HintForAdDialog) HintForAdDialog->SetActive(true);
}

void ColorsByNumbersHints::CloseAdDialog() {
  if (HintForAdDialog) HintForAdDialog->SetActive(false);
}

void ColorsByNumbersHints::AdDialogYes() {
  CloseAdDialog();
  // One handler per request: the facade drops it with every other one when a video closes.
  services::AdsManager::OnRewardedVideoShown.Remove(this, &ColorsByNumbersHints::GiveHints);
  // Subscribed before the video is asked for, so the event cannot come too early; the flag below
  // tells OnDestroy that there is a handler to remove.
  services::AdsManager::OnRewardedVideoShown.Add(this, &ColorsByNumbersHints::GiveHints);
  giveHintsWaiting = true;
  if (auto* store = economy::RewardedVideoController::Instance.Get()) store->ShowVideoBanner();
}

void ColorsByNumbersHints::GiveHints() {
  services::AdsManager::OnRewardedVideoShown.Remove(this, &ColorsByNumbersHints::GiveHints);
  giveHintsWaiting = false;
  // The stock is capped, not refused: 98 and two more give 99 with the default maxHints, and the
  // offers stop.
  if (hintCount + kHintsPerVideo > maxHints) {
    hintCount = maxHints;
    canShowHintForAd = false;
  } else {
    hintCount += kHintsPerVideo;
  }
  SetLabel();
  Prefs::SetInt(kHintCountKey, hintCount);
  if (HintForAdShow) {
    HintForAdShow = false;
    ShowOffer(false);
  }
  timer.SetShowHint4AdTime(Time::time);
  // The stock is above zero here, yet the button stays disabled if a hint is running.
  UpdateButton(true);
}

void ColorsByNumbersHints::SetLabel() {
  if (hintLable) hintLable->SetText(std::to_string(hintCount));
}

std::string ColorsByNumbersHints::CountdownText(float seconds) {
  // Written as a negated comparison so that NaN also ends up as zero before the cast to int.
  if (!(seconds > 0.0f)) seconds = 0.0f;
  const int whole = static_cast<int>(seconds);
  const int minutes = whole / 60, rest = whole % 60;
  return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace cbn
