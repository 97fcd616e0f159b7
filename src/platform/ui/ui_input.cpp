/*
 * Gives one text field at a time the keyboard focus and edits its value. A reference shared by the
 * whole file names the focused field; Select takes it over and Deselect clears it. While focused,
 * Update hands the frame's typed text to Type, which edits a copy of the value and passes it to
 * SetValue; there Validate filters it, and onChange is raised if the result differs. Refresh
 * derives the label's text and colour from the value and the focus, so it runs after either
 * changes.
 */
#include "platform/ui/ui_input.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/text/text_layout.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/widget.h"

namespace platform {
namespace {
Ref<UIInput> selection;
}  // namespace

UIInput* UIInput::Selection() { return selection.Get(); }

bool UIInput::IsSelected() const { return selection.Get() == this; }

// UIRoot::Raycast skips widgets without raycastTarget, so the field needs a widget with it set
// before a press can hit it.
void UIInput::Awake() {
  Widget* w = GetComponent<Widget>();
  if (!w) w = gameObject->AddComponent<Widget>();
  w->raycastTarget = true;
}

void UIInput::OnEnable() {
  if (UIEventSystem* events = UIEventSystem::Ensure()) {
    pressHandle = events->onAnyPointerDown.Add([this](const PointerEventData& e) {
      if (!IsSelected()) return;
      // A press on this field (or on something inside it) keeps the focus.
      for (Transform* t = e.target ? e.target->transform : nullptr; t; t = t->Parent())
        if (t == transform) return;
      Deselect();
    });
  }
}

void UIInput::OnDisable() {
  if (UIEventSystem* events = UIEventSystem::Current()) events->onAnyPointerDown.Remove(pressHandle);
  pressHandle = {};
  Deselect();
}

void UIInput::OnCloned(const CloneMap& map) {
  label = map.Remap(label);
  pressHandle = {};
}

UILabel* UIInput::Label() const {
  if (label) return label.Get();
  return GetComponent<UILabel>();
}

// Filters one code point at a time and copies the original bytes of those kept. Dropped characters
// do not count towards characterLimit: as Integer, "-1a-2" becomes "-12", and with a limit of 2 it
// becomes "-1". The second minus goes because out is no longer empty.
std::string UIInput::Validate(std::string_view text) const {
  std::string out;
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = i;
    char32_t c = DecodeUtf8(text, i);
    if (c < 0x20 || c == 0x7F) continue;  // control characters never enter the value
    if (validation == InputValidation::Integer) {
      bool sign = c == '-' && out.empty();
      if (!(c >= '0' && c <= '9') && !sign) continue;
    } else if (validation == InputValidation::Alphanumeric) {
      bool ascii = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      bool letter = c >= 0x0400 && c <= 0x04FF;  // Cyrillic letters count as letters too
      if (!ascii && !letter) continue;
    }
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
    out.append(text.substr(start, i - start));
    ++count;
  }
  return out;
}

void UIInput::SetValue(std::string_view text) {
  std::string next = Validate(text);
  if (next == value) {
    Refresh();
    return;
  }
  value = std::move(next);
  Refresh();
  onChange.Invoke(value);
}

void UIInput::Select() {
  if (IsSelected()) return;
  // The old holder must let go while it is still the selection; afterwards its Deselect would
  // return early and leave the caret in its label.
  if (UIInput* other = selection.Get()) other->Deselect();
  selection = this;
  blink = 0.0f;
  caretOn = true;
  Refresh();
}

void UIInput::Deselect() {
  if (!IsSelected()) return;
  selection = nullptr;
  Refresh();
}

void UIInput::OnPointerClick(const PointerEventData&) { Select(); }

void UIInput::Type(std::string_view typed) {
  std::string next = value;
  bool submit = false;
  for (std::size_t i = 0; i < typed.size();) {
    char c = typed[i];
    if (c == '\b') {
      // Drop the last whole character.
      std::size_t end = next.size();
      while (end > 0 && (static_cast<unsigned char>(next[end - 1]) & 0xC0) == 0x80) --end;
      // end is now one past the lead byte. With a two-byte letter at 3 and 4, end went from 5 to 4
      // and the size becomes 3; an empty value stays empty.
      next.resize(end > 0 ? end - 1 : 0);
      ++i;
    } else if (c == '\n' || c == '\r') {
      submit = true;
      ++i;
      // Text after the return is dropped.
      break;
    } else {
      std::size_t start = i;
      DecodeUtf8(typed, i);
      next.append(typed.substr(start, i - start));
    }
  }
  SetValue(next);
  if (submit) {
    // Copied because a handler may call SetValue while it holds the reference. The focus is
    // released first, so a field selected by a handler keeps it.
    std::string submitted = value;
    Deselect();
    onSubmit.Invoke(submitted);
  }
}

void UIInput::Update() {
  if (!IsSelected()) return;
  // The tap that selected the field may have typed nothing yet; text of this frame counts.
  if (!Input::inputString.empty()) Type(Input::inputString);
  // Type may have submitted and given up the focus.
  if (!IsSelected()) return;
  blink += Time::unscaledDeltaTime;
  if (caretBlinkSeconds > 0.0f && blink >= caretBlinkSeconds) {
    blink = 0.0f;
    caretOn = !caretOn;
    Refresh();
  }
}

void UIInput::Refresh() {
  UILabel* l = Label();
  if (!l) return;
  // The label's own colour is taken once, before placeholderColor can overwrite it.
  if (!haveTextColor) {
    textColor = l->GetColor();
    haveTextColor = true;
    l->SetSupportColorCodes(false);  // what the player types is shown as typed
  }
  if (IsSelected()) {
    l->SetColor(textColor);
    l->SetText(caretOn ? value + caret : value);
  } else if (value.empty()) {
    l->SetColor(placeholderColor);
    l->SetText(defaultText);
  } else {
    l->SetColor(textColor);
    l->SetText(value);
  }
}

}  // namespace platform
