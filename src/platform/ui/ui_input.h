#pragma once
// A text field: tapping it takes the keyboard focus, typed text (the input system's text of
// the frame, with backspace and return) edits the value, return submits and lets go of the
// focus, and a press anywhere else lets go too. While empty and unfocused the label shows the
// placeholder text in placeholderColor; while focused a blinking caret follows the text.
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class UILabel;

enum class InputValidation { None, Integer, Alphanumeric };

class UIInput : public Component, public UIPointerHandler {
 public:
  // The label that shows the text; default: the UILabel on this object.
  Ref<UILabel> label;
  std::string defaultText;
  Color placeholderColor{0.55f, 0.58f, 0.63f, 1.0f};
  // Most characters (code points) kept; 0 = no limit.
  int characterLimit = 0;
  InputValidation validation = InputValidation::None;
  std::string caret = "|";
  float caretBlinkSeconds = 0.5f;

  Event<const std::string&> onChange;
  Event<const std::string&> onSubmit;

  const std::string& Value() const { return value; }
  // Validated and cut to characterLimit; raises onChange when it differs.
  void SetValue(std::string_view text);
  bool IsSelected() const;
  void Select();
  void Deselect();
  // The field that has the focus, or null.
  static UIInput* Selection();

  // Applies typed text: '\b' deletes the last character, '\n' or '\r' submits.
  void Type(std::string_view typed);

 protected:
  void Awake() override;
  void Start() override { Refresh(); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnCloned(const CloneMap& map) override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  UILabel* Label() const;
  std::string Validate(std::string_view text) const;
  void Refresh();

  std::string value;
  bool haveTextColor = false;
  Color textColor = Color::Black();
  float blink = 0.0f;
  bool caretOn = true;
  EventHandle pressHandle;
};

}  // namespace platform
