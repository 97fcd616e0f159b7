#pragma once
// The hints of colours by numbers: a stock (2 at the start, stored, at most maxHints), a hint
// that lights every uncoloured sequin of the chosen number for timer.hintTime seconds and tints
// its number in the colour it wants (following the palette while it runs), and, from time to
// time, an offer of two more hints for a rewarded video. The running hint's remaining time and
// the offer's wait are stored every frame, so both carry on after the player leaves and comes
// back. One per scene (Instance); the palette reaches it through shell::IColorsByNumbersHints.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "shell/colors_by_numbers_link.h"

namespace platform {
class GameObject;
class Sprite;
class TweenScale;
class UILabel;
class UISprite;
}  // namespace platform

namespace cbn {

class ColorsByNumbersHints : public platform::Component, public shell::IColorsByNumbersHints {
 public:
  using TimeEvent = platform::Event<>;

  static constexpr const char* kHintCountKey = "ColorsByNumbersHintCount";
  static constexpr const char* kHintActiveKey = "HintActive";
  static constexpr const char* kHintTimerValueKey = "HintTimerValue";
  static constexpr const char* kStartHintTimeKey = "StartHintTime";
  static constexpr const char* kHintTimeDifferenceKey = "HintTimeDifference";
  static constexpr const char* kHint4AdTimeDifferenceKey = "Hint4AdTimeDifference";
  static constexpr const char* kTimeOnShowHint4AdKey = "TimeOnShowHint4Ad";
  static constexpr int kStartingHints = 2;
  static constexpr int kHintsPerVideo = 2;

  // The clocks; all times are the engine's scaled seconds since start (Time::time).
  struct Timer {
    float hintTime = 20.0f;
    float currentHintTimer = 0.0f;
    float timeOnStartHint = 0.0f;
    float ShowHint4AdDelay = 90.0f;
    float ShowHint4AdTime = 12.0f;
    float timeOnShowHint4Ad = 0.0f;
    float saveTime = 0.0f;
    float startSceneTime = 0.0f;

    void CheckTimerOnStart();
    void SetStartHintTime(float time);
    void SetShowHint4AdTime(float time);
    void SetStartSceneTime(float time) { startSceneTime = time; }
    void SetHintTime(float time) { hintTime = time; }
    void ResetTimer();
    // Counts the running hint down by the frame time; true once it has run out.
    bool CheckTimer();
    bool CheckAdTimerDelay();
    bool CheckAdTimerShow() const;
  };

  static inline platform::Ref<ColorsByNumbersHints> Instance;

  int hintCount = 0;
  int maxHints = 99;
  bool active = false;
  bool HintForAdShow = false;
  bool canShowHintForAd = true;
  bool stopTimer = false;
  platform::Ref<platform::GameObject> HintForAd;
  platform::Ref<platform::GameObject> HintForAdDialog;
  platform::Ref<platform::TweenScale> hintpingponganim;  // the offer's pulsing
  platform::Ref<platform::UISprite> button;
  std::array<std::shared_ptr<platform::Sprite>, 2> buttonSprites;  // [0] disabled, [1] enabled
  // Tints of the two looks when the sprites are plain shapes.
  std::array<platform::Color, 2> buttonColors{platform::Color(0.72f, 0.70f, 0.78f), platform::Color(1.0f, 0.80f, 0.30f)};
  platform::Ref<platform::UILabel> hintLable;
  platform::Ref<platform::UILabel> timerLable;
  Timer timer;
  TimeEvent OnHintFinish;

  void TakeHint();
  void UseHint(int number) override;
  bool HintActive() const override { return active; }
  void HintOff();
  void OpenAdDialog();
  void CloseAdDialog();
  void AdDialogYes();
  void GiveHints();
  void UpdateButton(bool flag);

  // Remaining time as whole minutes, ":" and two-digit seconds (9.5 s left reads 0:09).
  static std::string CountdownText(float seconds);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowOffer(bool show);
  void SetLabel();
  bool giveHintsWaiting = false;
};

}  // namespace cbn
