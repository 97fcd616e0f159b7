#include "platform/ui/tween_alpha.h"

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"

namespace platform {

float TweenAlpha::Current() const {
  if (auto* p = GetComponent<UIPanel>()) return p->Alpha();
  if (auto* w = GetComponent<Widget>()) return w->Alpha();
  return 1.0f;
}

void TweenAlpha::Set(float v) {
  if (auto* p = GetComponent<UIPanel>()) p->SetAlpha(v);
  else if (auto* w = GetComponent<Widget>()) w->SetAlpha(v);
}

void TweenAlpha::OnUpdate(float t, bool) { Set(math::LerpUnclamped(from, to, t)); }

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float alpha) {
  auto* t = UITweener::Begin<TweenAlpha>(go, duration);
  if (!t) return nullptr;
  t->from = t->Current();
  t->to = alpha;
  if (duration <= 0.0f) t->Set(alpha);
  return t;
}

}  // namespace platform
