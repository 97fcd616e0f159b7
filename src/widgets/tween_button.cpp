/*
 * Plays a scale bounce in two halves on one reused TweenScale. The first half's finish callback
 * sets the same tween up for the way back and registers a second callback, which switches the
 * listed objects and then runs OnFinished.
 */
#include "widgets/tween_button.h"

#include "platform/ui/tween_scale.h"

namespace widgets {

void TweenButton::Start() {
  press.Attach(gameObject, [this] { Play(); });
}

void TweenButton::OnDestroy() { press.Release(); }

void TweenButton::Play() {
  auto* tween = GetComponent<platform::TweenScale>();
  if (!tween) tween = gameObject->AddComponent<platform::TweenScale>();
  const platform::Vector3 one{1.0f, 1.0f, 1.0f}, middle{midleSize, midleSize, 1.0f};
  tween->ignoreTimeScale = true;
  tween->delay = 0.0f;
  tween->duration = speed;
  tween->from = one;
  tween->to = middle;
  tween->ResetToBeginning();
  tween->PlayForward();
  platform::Ref<TweenButton> self = this;
  tween->AddOnFinishedOnce([self, tween, one, middle] {
    // The raw tween pointer is used only after this test, since it belongs to the same object as
    // the component.
    if (!self) return;
    tween->from = middle;
    tween->to = one;
    tween->ResetToBeginning();
    tween->PlayForward();
    tween->AddOnFinishedOnce([self] {
      if (!self) return;
      for (const auto& o : self->setActiveStateOnFinished)
        if (o) o->SetActive(self->stateActive);
      self->OnFinished.Invoke();
    });
  });
}

}  // namespace widgets
