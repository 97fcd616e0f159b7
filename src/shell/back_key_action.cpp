#include "shell/back_key_action.h"

#include "platform/input/input.h"

namespace shell {

void BackKeyAction::Update() {
  if (onBack && platform::Input::GetKeyDown(platform::KeyCode::Escape)) onBack();
}

}  // namespace shell
