#include "minigames/helix/helix_camera.h"

#include "platform/core/game_object.h"

namespace helix {

void HelixCamera::Awake() { Instance = this; }

void HelixCamera::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void HelixCamera::Start() {
  startPos = transform->LocalPosition();
  haveStart = true;
}

// After the ball's frame, so the view never lags a frame behind it.
void HelixCamera::LateUpdate() {
  if (!ball) return;
  const float target = ball->transform.Position().y + heightOffset;
  platform::Vector3 p = transform->Position();
  if (p.y >= target) {
    p.y = target;
    transform->SetPosition(p);
  }
}

void HelixCamera::Reset() {
  if (!haveStart) {
    startPos = transform->LocalPosition();
    haveStart = true;
  }
  transform->SetLocalPosition(startPos);
}

}  // namespace helix
