#include "services/screen_fader.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/math/color.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"

namespace services {

void ScreenFader::Awake() {
  Instance = this;
  platform::TweenAlpha* own = GetComponent<platform::TweenAlpha>();
  if (!own) {
    // A fader without its tween could never fade; a new tween starts playing, so hold it.
    own = gameObject->AddComponent<platform::TweenAlpha>();
    own->SetEnabled(false);
  }
  tween = own;
}

void ScreenFader::PlayTween(ScreenFaderPlayDirection direction, float duration) {
  platform::TweenAlpha* t = Instance ? tween.Get() : nullptr;
  if (!t) {
    platform::Log::Error("ScreenFader script not initialized!");
    return;
  }
  if (duration != -1.0f) t->duration = duration;
  switch (direction) {
    case ScreenFaderPlayDirection::FadeIn:
      t->animationCurve = defaultCurve;
      t->from = 0.0f;
      t->to = 1.0f;
      break;
    case ScreenFaderPlayDirection::FadeOut:
      t->animationCurve = defaultCurve;
      t->from = 1.0f;
      t->to = 0.0f;
      break;
    case ScreenFaderPlayDirection::FadeOutIn:
      t->animationCurve = pingPongCurve;
      t->from = 1.0f;
      t->to = 0.0f;
      break;
    case ScreenFaderPlayDirection::FadeInOut:
      t->animationCurve = pingPongCurve;
      t->from = 0.0f;
      t->to = 1.0f;
      break;
  }
  // Forward first, so the reset goes to the forward start even after a reversed play.
  t->PlayForward();
  t->ResetToBeginning();
}

ScreenFader* ScreenFader::Create(float duration, int sortingOrder) {
  using platform::GameObject;
  GameObject* rootObject = GameObject::Create("ScreenFaderRoot");
  rootObject->AddComponent<platform::UIRoot>()->sortingOrder = sortingOrder;

  GameObject* go = GameObject::Create("ScreenFader", &rootObject->transform);
  auto* cover = go->AddComponent<platform::UISprite>();
  cover->AnchorStretch();
  cover->SetColor(platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
  auto* t = go->AddComponent<platform::TweenAlpha>();
  t->SetEnabled(false);
  t->duration = duration;
  t->ignoreTimeScale = true;  // fades also run while a mini-game holds the time scale at 0
  return go->AddComponent<ScreenFader>();
}

}  // namespace services
