#pragma once
// Keyboard keys by their physical position, so shortcuts stay where they are on any layout.
// The values are the keyboard scancodes the platform layer reports; the names follow the key
// names used everywhere else ("Escape", "F11", "H", "Left").
#include <cstdint>

namespace platform {

enum class KeyCode : std::int32_t {
  None = 0,
  A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha1 = 30, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Alpha0,
  Return = 40,
  Escape = 41,
  Backspace = 42,
  Tab = 43,
  Space = 44,
  Minus = 45,
  Equals = 46,
  F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Insert = 73,
  Home = 74,
  PageUp = 75,
  Delete = 76,
  End = 77,
  PageDown = 78,
  Right = 79,
  Left = 80,
  Down = 81,
  Up = 82,
  KeypadEnter = 88,
  LeftControl = 224,
  LeftShift = 225,
  LeftAlt = 226,
  RightControl = 228,
  RightShift = 229,
  RightAlt = 230,
  AcBack = 270,  // the back button of phones
};

// Number of distinct key slots the input state keeps.
inline constexpr int kKeySlots = 512;

}  // namespace platform
