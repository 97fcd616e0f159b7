/*
 * Polls the ad layer once a frame while waiting is set. Begin sets it and resets the time, and it
 * is cleared by a video becoming ready, by the time limit or by Cancel. After the time limit the
 * panel stays open with the note until Cancel or a new Begin.
 */
#include "economy/video_wait.h"

#include "economy/ad_link.h"
#include "economy/time_based_item.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/quaternion.h"

namespace economy {

namespace {
// Acts only on a change, so LateUpdate can call it every frame without switching the object again.
void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}
}  // namespace

void VideoWait::Awake() {
  Instance = this;
  Show(panel, false);
}

void VideoWait::OnDestroy() {
  // If a newer panel has taken over Instance, its registration stays.
  if (Instance.Get() == this) Instance = nullptr;
}

void VideoWait::Begin() {
  waiting = true;
  elapsed = 0.0f;
  Show(panel, true);
  Show(spinner, true);
  Show(waitingText, true);
  Show(noVideoText, false);
  platform::Log::Info("Video wait: no rewarded video is ready; waiting for one");
}

void VideoWait::Cancel() {
  waiting = false;
  Show(panel, false);
}

void VideoWait::Update() {
  if (!waiting) return;
  if (adlink::VideoReady()) {
    // The request again: the reward handlers are still waiting for a video.
    waiting = false;
    Show(panel, false);
    adlink::ShowRewarded();
    return;
  }
  // Unscaled time keeps the wait running while the game's time is slowed or stopped.
  elapsed += platform::Time::unscaledDeltaTime;
  angle -= turnSpeed * platform::Time::unscaledDeltaTime;
  if (spinner) spinner->transform.SetLocalRotation(platform::Quaternion::Euler(0.0f, 0.0f, angle));
  if (elapsed >= waitSeconds) {
    waiting = false;
    Show(spinner, false);
    Show(waitingText, false);
    Show(noVideoText, true);
    platform::Log::Info("Video wait: no video came in time");
  }
}

void VideoReadyGlow::LateUpdate() {
  if (!glow) return;
  Show(glow, item && item->available && adlink::VideoReady());
}

}  // namespace economy
