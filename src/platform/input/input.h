#pragma once
// What game code asks of the player's hands and the device's sensors. The input system writes
// these values once per frame, at the frame's start; they stay the same for the whole frame.
// Positions are pixels with the origin at the lower left of the screen.
//
// The mouse's left button is finger 0, so mouse and touch code paths see the same pointer. With
// simulateMouseWithTouches the first finger also answers the mouse-button and mouse-position
// queries (button 0), which is how mouse-driven code runs on a touch screen.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/gyroscope.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {

class Input {
 public:
  // Options game code may set.
  static inline bool simulateMouseWithTouches = true;
  static inline bool multiTouchEnabled = true;  // false: only one finger at a time is tracked

  // Frame state (read-only for game code).
  static inline Vector3 mousePosition;     // z is 0
  static inline int touchCount = 0;
  static inline std::vector<Touch> touches;  // in the order the fingers went down
  static inline bool anyKey = false;         // a key or mouse button is held
  static inline bool anyKeyDown = false;     // a key or mouse button went down this frame
  static inline std::string inputString;     // text typed this frame; '\b' backspace, '\n' return
  static inline Vector2 mouseScrollDelta;    // wheel notches this frame: y up (away from the user), x right
  static inline Gyroscope gyro;
  // Gravity plus motion in g, device axes: x toward the right edge, y toward the top edge, z into
  // the screen. Held upright it reads (0, -1, 0).
  static inline Vector3 acceleration{0, -1, 0};

  // Buttons: 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButtonUp(int button);    // went up this frame

  // index in [0, touchCount); outside it logs an error and returns a touch with fingerId -1.
  static Touch GetTouch(int index);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // By key name ("Escape", "F11", "H", "Left"); an unknown name logs one error and reads false.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);

  // Back to a fresh run: no keys, no fingers, nothing queued, default options.
  static void ResetAll();
};

}  // namespace platform
