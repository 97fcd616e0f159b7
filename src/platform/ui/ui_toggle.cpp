/*
 * Keeps an on/off value, mirrors it in the checkmark's alpha and enforces one choice per group.
 * Enabled toggles register in a shared list, which SetValue searches for group members to turn
 * off.
 */
#include "platform/ui/ui_toggle.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/widget.h"

namespace platform {
namespace {
std::vector<UIToggle*>& Live() {
  static std::vector<UIToggle*> list;
  return list;
}
}  // namespace

void UIToggle::Awake() {
  Widget* w = GetComponent<Widget>();
  if (!w) w = gameObject->AddComponent<Widget>();
  w->raycastTarget = true;
}

void UIToggle::Start() { Show(); }

void UIToggle::OnEnable() { Live().push_back(this); }

void UIToggle::OnDisable() { std::erase(Live(), this); }

void UIToggle::OnCloned(const CloneMap& map) { checkmark = map.Remap(checkmark); }

void UIToggle::Show() {
  if (Widget* c = checkmark.Get()) c->SetAlpha(value ? 1.0f : 0.0f);
}

void UIToggle::SetValue(bool on) {
  if (on == value) return;
  // Stored before the others are turned off, whose onChange handlers run before this toggle's own.
  value = on;
  Show();
  if (on && group != 0) {
    // Copied: a handler may enable or disable toggles.
    std::vector<UIToggle*> others = Live();
    for (UIToggle* t : others)
      if (t != this && t->group == group && t->value) t->SetValue(false);
  }
  onChange.Invoke(value);
}

void UIToggle::OnPointerClick(const PointerEventData&) {
  // Only clicks are held back here; SetValue(false) can still leave a group with none on.
  if (value && group != 0 && !optionCanBeNone) return;
  SetValue(!value);
}

}  // namespace platform
