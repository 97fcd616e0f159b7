#pragma once
// An on/off control: a click flips it and shows or hides its checkmark widget (by alpha).
// Toggles sharing a non-zero group act as radio buttons: turning one on turns the others off,
// and the one that is on stays on when clicked unless optionCanBeNone.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class Widget;

class UIToggle : public Component, public UIPointerHandler {
 public:
  Ref<Widget> checkmark;
  int group = 0;
  bool optionCanBeNone = false;
  Event<bool> onChange;

  bool Value() const { return value; }
  void SetValue(bool on);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCloned(const CloneMap& map) override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void Show();
  bool value = false;
};

}  // namespace platform
