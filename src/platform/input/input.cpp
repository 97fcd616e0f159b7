/*
 * Answers game code's polls for buttons, touches and keys from the state the input system wrote at
 * the frame's start. Queries by name are turned into key codes first and then take the same path
 * as queries by code.
 */
#include "platform/input/input.h"

#include "platform/core/log.h"
#include "platform/input/input_state.h"
#include "platform/input/input_system.h"

namespace platform {
namespace {

// Maps a key outside the table to slot 0, which the key queries treat as "no key" and answer with
// false before any array is read.
int Slot(KeyCode key) {
  int slot = static_cast<int>(key);
  return slot > 0 && slot < kKeySlots ? slot : 0;
}

}  // namespace

bool Input::GetMouseButton(int button) {
  // The range test runs first, so an unknown button reads false instead of indexing past the
  // array.
  return button >= 0 && button < InputState::kMouseButtons && InputState::Get().mouseHeld[button];
}
bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button < InputState::kMouseButtons && InputState::Get().mouseDown[button];
}
bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button < InputState::kMouseButtons && InputState::Get().mouseUp[button];
}

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " out of range (touchCount " +
               std::to_string(touches.size()) + ")");
    return Touch{};
  }
  return touches[static_cast<std::size_t>(index)];
}

bool Input::GetKey(KeyCode key) { return Slot(key) && InputState::Get().keyHeld[Slot(key)]; }
bool Input::GetKeyDown(KeyCode key) { return Slot(key) && InputState::Get().keyDown[Slot(key)]; }
bool Input::GetKeyUp(KeyCode key) { return Slot(key) && InputState::Get().keyUp[Slot(key)]; }

bool Input::GetKey(std::string_view name) { return GetKey(InputSystem::KeyFromName(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(InputSystem::KeyFromName(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(InputSystem::KeyFromName(name)); }

void Input::ResetAll() { InputSystem::Reset(); }

}  // namespace platform
