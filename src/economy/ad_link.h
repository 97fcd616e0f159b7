#pragma once
// The economy's view of the ad layer: its two rewarded-video notifications, the video request,
// and whether rewarded videos are switched off for this scene. Handlers added here follow the
// ad layer's rules: OnRewardedVideoShown is emptied after every completed video, the lock
// notification keeps its handlers until they remove themselves.
#include "platform/core/event.h"

namespace economy::adlink {

platform::Event<>& RewardedVideoShown();      // reward handlers, single use
platform::Event<>& RewardedVideoShownLock();  // lock items and the store's dialog closers
void ShowRewarded();
// A full-screen advert is on screen.
bool AdvertShowing();
// A rewarded video is loaded and would play now (asked every frame: not logged).
bool VideoReady();
// True when an ad manager exists and its rewarded format is not used.
bool RewardedVideosOff();

// Removes every occurrence of a member handler (a handler added twice by mistake must not
// outlive its object).
template <class T, class... Args>
void RemoveAll(platform::Event<Args...>& event, T* target, void (T::*method)(Args...)) {
  for (std::size_t before = event.Count(); before > 0; before = event.Count()) {
    event.Remove(target, method);
    if (event.Count() == before) break;
  }
}

}  // namespace economy::adlink
