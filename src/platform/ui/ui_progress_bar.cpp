/*
 * Keeps a value and fits a foreground widget and a thumb to it. SetValue clamps, snaps and stores
 * the value, then calls ForceUpdate before raising onChange, so listeners find the bar already
 * redrawn. FractionAt reverses the thumb placement, turning a point into a fraction; it does not
 * clamp, which SetValue does.
 */
#include "platform/ui/ui_progress_bar.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"

namespace platform {

void UIProgressBar::SetValue(float v) {
  // NaN equals nothing, itself included, so once stored it would defeat the unchanged test below.
  if (std::isnan(v)) v = 0.0f;
  v = math::Clamp01(v);
  // Five steps give the positions 0, 0.25, 0.5, 0.75 and 1: 0.6 * 4 = 2.4 rounds to 2 and yields
  // 0.5.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  if (v == value) return;
  value = v;
  ForceUpdate();
  onChange.Invoke(value);
}

void UIProgressBar::OnCloned(const CloneMap& map) {
  foreground = map.Remap(foreground);
  thumb = map.Remap(thumb);
}

float UIProgressBar::FractionAt(Vector2 local) const {
  Widget* track = GetComponent<Widget>();
  // Without a track there is nothing to measure against, so the current value is the answer.
  if (!track) return value;
  Rect r = track->LocalRect();
  switch (fillDirection) {
    case FillDirection::LeftToRight:
      return r.width > 0 ? (local.x - r.XMin()) / r.width : 0.0f;
    case FillDirection::RightToLeft:
      return r.width > 0 ? (r.XMax() - local.x) / r.width : 0.0f;
    case FillDirection::BottomToTop:
      return r.height > 0 ? (local.y - r.YMin()) / r.height : 0.0f;
    case FillDirection::TopToBottom:
      return r.height > 0 ? (r.YMax() - local.y) / r.height : 0.0f;
  }
  return 0.0f;
}

void UIProgressBar::ForceUpdate() {
  const bool horizontal = fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
  if (Widget* fg = foreground.Get()) {
    auto* sprite = dynamic_cast<UISprite*>(fg);
    if (sprite && sprite->Type() == SpriteType::Filled) {
      if (sprite->GetFillMethod() == FillMethod::Horizontal || sprite->GetFillMethod() == FillMethod::Vertical) {
        sprite->SetFillMethod(horizontal ? FillMethod::Horizontal : FillMethod::Vertical);
        bool fromFar = fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
        sprite->SetFillOrigin(fromFar ? 1 : 0);
      }
      sprite->SetFillAmount(value);
    } else {
      // The size is taken once, before the first shrink. Read again on each call, a value of 0.5
      // would halve the widget every time.
      if (!haveFullSize) {
        fullSize = fg->Size();
        haveFullSize = true;
      }
      if (horizontal) fg->SetSize({fullSize.x * value, fullSize.y});
      else fg->SetSize({fullSize.x, fullSize.y * value});
    }
  }
  if (GameObject* t = thumb.Get()) {
    Widget* track = GetComponent<Widget>();
    if (track) {
      Rect r = track->LocalRect();
      // Starting from the present position keeps the thumb's offset across the track.
      Vector3 p = t->transform.LocalPosition();
      switch (fillDirection) {
        case FillDirection::LeftToRight:
          p.x = r.XMin() + value * r.width;
          break;
        case FillDirection::RightToLeft:
          p.x = r.XMax() - value * r.width;
          break;
        case FillDirection::BottomToTop:
          p.y = r.YMin() + value * r.height;
          break;
        case FillDirection::TopToBottom:
          p.y = r.YMax() - value * r.height;
          break;
      }
      t->transform.SetLocalPosition(p);
    }
  }
}

}  // namespace platform
