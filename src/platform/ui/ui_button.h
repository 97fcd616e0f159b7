#pragma once
// A pressable control on an object with a widget (the touch area: the widget's rectangle, or
// SetColliderSize). Its look follows its state: the target widget's colour is the normal
// colour times hoverTint / pressedTint / disabledTint (colour channels only: alpha is left to
// fades), a sprite target may swap sprites, and
// the scale target shrinks to pressedScale while held. A disabled button still takes touches
// (nothing behind it reacts) but neither presses nor clicks.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/resources/sprite.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class Widget;

class UIButton : public Component, public UIPointerHandler {
 public:
  enum class State { Normal, Hover, Pressed, Disabled };

  // Widget whose colour (and, for a sprite, picture) shows the state; default: this object's.
  Ref<Widget> tweenTarget;
  Color hoverTint{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint{0.6f, 0.6f, 0.6f, 1.0f};
  // Seconds (real time) a colour change takes.
  float duration = 0.08f;
  // Sprite swaps for a sprite target; null keeps the normal picture.
  std::shared_ptr<Sprite> hoverSprite, pressedSprite, disabledSprite;
  // Scale of scaleTarget (default: this object) while pressed; 1 = no change.
  float pressedScale = 1.0f;
  Ref<GameObject> scaleTarget;

  Event<> onClick;
  Event<bool> onPress;  // true when pressed, false when released

  bool IsEnabled() const { return isEnabled; }
  void SetIsEnabled(bool value);
  State GetState() const { return state; }
  // Touch box size centred on the widget; zero = the widget's rectangle.
  void SetColliderSize(Vector2 size);
  // Takes the target's current colour and sprite as the normal look.
  void CaptureNormalLook();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnCloned(const CloneMap& map) override;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPressCanceled(const PointerEventData& e) override;

 private:
  Widget* Target() const;
  void SetState(State value, bool immediate);
  void ApplyLook(bool immediate);
  void Unpress();

  bool isEnabled = true;
  State state = State::Normal;
  bool captured = false;
  bool pressed = false;
  bool hovered = false;
  Color normalColor = Color::White();
  std::shared_ptr<Sprite> normalSprite;
  Color fromColor, toColor;
  float fadeLeft = 0.0f;
  bool scaled = false;
  Vector3 baseScale = Vector3::One();
};

}  // namespace platform
