#pragma once
// What the player sees after asking for a rewarded video while none is loaded (the first
// seconds of a run, or no fill): a waiting panel with a spinner that asks again as soon as a
// video is ready, and after waitSeconds the note that there is no video now. The reward
// handlers wait in the ad layer meanwhile, as they do for any request.
//
// VideoReadyGlow keeps a video reward button's glow for when a video can really play.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class UILabel;
}  // namespace platform

namespace economy {

class TimeBasedItem;

class VideoWait : public platform::Component {
 public:
  static inline platform::Ref<VideoWait> Instance;

  platform::Ref<platform::GameObject> panel;    // the waiting screen, shown as a whole
  platform::Ref<platform::GameObject> spinner;  // turns while waiting
  platform::Ref<platform::GameObject> waitingText, noVideoText;
  float waitSeconds = 8.0f;  // real time before giving up
  float turnSpeed = 300.0f;  // degrees per second

  // A video was asked for and none is ready: wait for one.
  void Begin();
  // The player closed the panel: stop waiting.
  void Cancel();
  bool Waiting() const { return waiting; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  bool waiting = false;
  float elapsed = 0.0f;
  float angle = 0.0f;
};

class VideoReadyGlow : public platform::Component {
 public:
  platform::Ref<TimeBasedItem> item;
  platform::Ref<platform::GameObject> glow;

 protected:
  void LateUpdate() override;
};

}  // namespace economy
