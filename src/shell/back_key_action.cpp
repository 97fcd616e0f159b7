#include "shell/back_key_action.h"

#include "platform/core/time.h"
#include "platform/input/input.h"

namespace shell {

void BackKeyAction::Update() {
  if (!onBack) return;
  if (!platform::Input::GetKeyDown(platform::KeyCode::Escape) &&
      !(modal && platform::Input::GetKeyDown(platform::KeyCode::AcBack)))
    return;
  if (modal) takenInFrame = platform::Time::frameCount;
  onBack();
}

bool BackKeyAction::HoldsBackKey() { return modalsShown > 0 || takenInFrame == platform::Time::frameCount; }

void BackKeyAction::OnEnable() {
  if (!modal || counted) return;
  counted = true;
  ++modalsShown;
}

void BackKeyAction::OnDisable() {
  if (!counted) return;
  counted = false;
  --modalsShown;
}

}  // namespace shell
