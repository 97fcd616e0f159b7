#pragma once
// The widgets hear presses through the button on their own object.
#include <functional>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_button.h"

namespace widgets {

// Runs `handler` on each press (pointer down) of the object's button; Release() stops it.
class PressHook {
 public:
  bool Attach(platform::GameObject* go, std::function<void()> handler) {
    button = go ? go->GetComponent<platform::UIButton>() : nullptr;
    if (!button) return false;
    handle = button->onPress.Add([h = std::move(handler)](bool down) {
      if (down) h();
    });
    return true;
  }
  void Release() {
    if (button) button->onPress.Remove(handle);
    button = nullptr;
  }

 private:
  platform::Ref<platform::UIButton> button;
  platform::EventHandle handle;
};

// The same for clicks (press and release over the button).
class ClickHook {
 public:
  bool Attach(platform::GameObject* go, std::function<void()> handler) {
    button = go ? go->GetComponent<platform::UIButton>() : nullptr;
    if (!button) return false;
    handle = button->onClick.Add(std::move(handler));
    return true;
  }
  void Release() {
    if (button) button->onClick.Remove(handle);
    button = nullptr;
  }

 private:
  platform::Ref<platform::UIButton> button;
  platform::EventHandle handle;
};

}  // namespace widgets
