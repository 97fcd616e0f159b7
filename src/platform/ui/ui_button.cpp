/*
 * Turns pointer callbacks into a state, and the state into colour, sprite and scale. Presses,
 * releases, hover and enabling go through SetState, which calls ApplyLook; that swaps the sprite
 * at once and either sets the colour or leaves a fade for Update to run. The normal look has to be
 * captured before a tint is shown, because each tint multiplies it.
 */
#include "platform/ui/ui_button.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"

namespace platform {

void UIButton::Awake() {
  Widget* own = GetComponent<Widget>();
  if (!own) own = gameObject->AddComponent<Widget>();
  own->raycastTarget = true;
}

void UIButton::Start() {
  // SetIsEnabled or a press may have captured already; capturing again could take a tinted colour
  // as normal.
  if (!captured) CaptureNormalLook();
  ApplyLook(true);
}

Widget* UIButton::Target() const {
  if (tweenTarget) return tweenTarget.Get();
  return GetComponent<Widget>();
}

void UIButton::CaptureNormalLook() {
  Widget* t = Target();
  if (!t) return;
  normalColor = t->GetColor();
  if (auto* sprite = dynamic_cast<UISprite*>(t)) normalSprite = sprite->GetSprite();
  captured = true;
}

void UIButton::SetColliderSize(Vector2 size) {
  if (Widget* w = GetComponent<Widget>()) w->touchSize = size;
}

void UIButton::SetIsEnabled(bool value) {
  if (value == isEnabled) return;
  // Written before SetState, which forces Disabled while this is false.
  isEnabled = value;
  if (!isEnabled) Unpress();
  if (!captured) CaptureNormalLook();
  SetState(isEnabled ? (hovered ? State::Hover : State::Normal) : State::Disabled, false);
}

void UIButton::SetState(State value, bool immediate) {
  if (!isEnabled) value = State::Disabled;
  // An immediate call goes through even in the same state, which ends a running fade at its
  // target.
  if (value == state && !immediate) return;
  state = value;
  ApplyLook(immediate);
}

void UIButton::ApplyLook(bool immediate) {
  Widget* t = Target();
  if (!t) return;
  Color tint = Color::White();
  std::shared_ptr<Sprite> swap;
  switch (state) {
    case State::Normal:
      break;
    case State::Hover:
      tint = hoverTint;
      swap = hoverSprite;
      break;
    case State::Pressed:
      tint = pressedTint;
      swap = pressedSprite;
      break;
    case State::Disabled:
      tint = disabledTint;
      swap = disabledSprite;
      break;
  }
  if (auto* sprite = dynamic_cast<UISprite*>(t); sprite && (swap || normalSprite))
    sprite->SetSprite(swap ? swap : normalSprite);
  // Only the colour channels: alpha belongs to fades (tweens, panels) running on the widget.
  Color current = t->GetColor();
  Color target(normalColor.r * tint.r, normalColor.g * tint.g, normalColor.b * tint.b, current.a);
  if (immediate || duration <= 0.0f) {
    fadeLeft = 0.0f;
    t->SetColor(target);
  } else {
    // Starting from the colour shown now lets a new state interrupt a fade without a jump.
    fromColor = current;
    toColor = target;
    fadeLeft = duration;
  }
}

void UIButton::Update() {
  if (fadeLeft <= 0.0f) return;
  Widget* t = Target();
  if (!t) {
    fadeLeft = 0.0f;
    return;
  }
  fadeLeft -= Time::unscaledDeltaTime;
  // With duration 0.08 and 0.02 left, k is 0.75.
  float k = fadeLeft <= 0.0f ? 1.0f : 1.0f - fadeLeft / duration;
  Color c = Color::Lerp(fromColor, toColor, k);
  t->SetColor(c.WithAlpha(t->Alpha()));
}

void UIButton::Unpress() {
  if (scaled) {
    Transform* t = scaleTarget ? &scaleTarget->transform : transform;
    t->SetLocalScale(baseScale);
    scaled = false;
  }
  if (pressed) {
    // Cleared before the event, so a handler that leads back here raises no second release.
    pressed = false;
    onPress.Invoke(false);
  }
}

void UIButton::OnDisable() {
  Unpress();
  hovered = false;
  if (captured) SetState(State::Normal, true);
}

void UIButton::OnCloned(const CloneMap& map) {
  tweenTarget = map.Remap(tweenTarget);
  scaleTarget = map.Remap(scaleTarget);
  // The clone starts unpressed, so it neither restores a scale nor raises a release for a press it
  // never received.
  scaled = false;
  pressed = false;
}

void UIButton::OnPointerDown(const PointerEventData&) {
  if (!isEnabled) return;
  if (!captured) CaptureNormalLook();
  pressed = true;
  // Skipped while already shrunk, or baseScale would record the reduced size and the button would
  // never grow back.
  if (pressedScale != 1.0f && !scaled) {
    Transform* t = scaleTarget ? &scaleTarget->transform : transform;
    baseScale = t->LocalScale();
    t->SetLocalScale(Vector3(baseScale.x * pressedScale, baseScale.y * pressedScale, baseScale.z));
    scaled = true;
  }
  SetState(State::Pressed, false);
  onPress.Invoke(true);
}

void UIButton::OnPointerUp(const PointerEventData&) {
  bool was = pressed;
  Unpress();
  if (was || state == State::Pressed) SetState(hovered ? State::Hover : State::Normal, false);
}

void UIButton::OnPointerClick(const PointerEventData&) {
  if (!isEnabled) return;
  onClick.Invoke();
}

void UIButton::OnPointerEnter(const PointerEventData& e) {
  // Only a pointer with nothing pressed counts as hovering; a held one sliding back in shows
  // Pressed again instead.
  hovered = e.pressed == nullptr;
  if (!isEnabled) return;
  SetState(pressed ? State::Pressed : State::Hover, false);
}

void UIButton::OnPointerExit(const PointerEventData&) {
  hovered = false;
  if (!isEnabled) return;
  // `pressed` stays set, so returning with the pointer still held restores the pressed look.
  SetState(State::Normal, false);
}

void UIButton::OnPressCanceled(const PointerEventData&) {
  Unpress();
  SetState(State::Normal, false);
}

}  // namespace platform
