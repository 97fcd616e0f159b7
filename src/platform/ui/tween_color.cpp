#include "platform/ui/tween_color.h"

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"

namespace platform {

Color TweenColor::Current() const {
  if (auto* w = GetComponent<Widget>()) return w->GetColor();
  return Color::White();
}

void TweenColor::Set(Color v) {
  if (auto* w = GetComponent<Widget>()) w->SetColor(v);
}

void TweenColor::OnUpdate(float t, bool) { Set(Color::LerpUnclamped(from, to, t)); }

TweenColor* TweenColor::Begin(GameObject* go, float duration, Color color) {
  auto* t = UITweener::Begin<TweenColor>(go, duration);
  if (!t) return nullptr;
  t->from = t->Current();
  t->to = color;
  if (duration <= 0.0f) t->Set(color);
  return t;
}

}  // namespace platform
