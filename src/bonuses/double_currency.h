#pragma once
// The coin doubler: after a rewarded video, stroking pays two coins instead of one for five
// minutes of play. The minutes used are kept under "DoubleCurrencyTimer" (a float, 0 while no
// doubler runs), so a doubler started before a restart carries on after it; time passes only
// while the doubler's screen runs. While it runs timerObj shows the time left ("4:07"), otherwise
// adsObj offers the video.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/store/date_time.h"

namespace platform {
class GameObject;
class UILabel;
}  // namespace platform

namespace bonuses {

class DoubleCurrency : public platform::Component {
 public:
  static constexpr const char* kTimerKey = "DoubleCurrencyTimer";

  float time = 300.0f;  // the doubler's length, seconds
  float timer = 0.0f;   // seconds of it used so far
  bool active = false;
  platform::Ref<platform::GameObject> timerObj, adsObj;
  platform::Ref<platform::UILabel> timerLabel;  // inside timerObj
  platform::TimeSpan ts;                          // time left

  // The offer's yes button.
  void AdDialogYes();
  // The rewarded video's reward.
  void GiveX2();
  void Activate();
  void Deactivate();
  // "4:07": whole minutes, then the seconds within the minute as two digits.
  static std::string RemainingText(float seconds);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace bonuses
