#pragma once
// Engine-internal: the key and button flags behind Input's queries, written by the input
// system at each frame start. Game code uses Input.
#include <array>
#include <cstdint>

#include "platform/input/key_code.h"

namespace platform {

struct InputState {
  static constexpr int kMouseButtons = 3;
  std::array<std::uint8_t, kKeySlots> keyHeld{}, keyDown{}, keyUp{};
  std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};

  static InputState& Get() {
    static InputState state;
    return state;
  }
};

}  // namespace platform
