#pragma once
// Turns platform events and injected ones into the per-frame input state. The app loop hands
// every SDL event to HandleEvent; the automation script and tests inject theirs; both wait in
// one queue that the frame-start hook applies, so an injected stroke behaves exactly like a
// real one.
//
// Within a frame, a pointer or key that changed state keeps it for the whole frame: when the
// queue holds a press and its release for the same frame, the release (and everything queued
// after it) waits for the next frame, so every press is seen down for at least one frame.
//
// Mouse and touch: the mouse's left button becomes pointer 0 (the lowest free id when a finger
// holds 0); each real finger takes the lowest free id. SDL's echo events (fingers made from the
// mouse, mouse events made from fingers) are dropped, so one press is one pointer.
//
// Without motion sensors (desktop) the device is emulated: the arrow keys and a right-mouse
// drag tilt it smoothly away from its rest pose and it settles back when released.
#include <string_view>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/input/pointer_event.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

union SDL_Event;

namespace platform {

class Engine;

class InputSystem {
 public:
  // Runs before other frame-start hooks, so the frame's state is ready for all of them.
  static constexpr int kHookOrder = -1000;

  // Attaches the per-frame update to engine and starts from a clean state. Installing again on
  // the same engine does nothing; a new engine takes over from the old one.
  static void Install(Engine& engine);
  // The frame-start step itself (the installed hook calls it).
  static void BeginFrame();

  // Queues one SDL event (mouse, finger, key, text, window focus and size, sensor).
  static void HandleEvent(const SDL_Event& event);

  // Screen geometry used to turn window coordinates into pixels with the origin at the lower
  // left. Window events keep it current; the app and tests may also set it.
  static void SetScreenSize(int pixelWidth, int pixelHeight, float pixelsPerPoint = 1.0f);
  static Vector2 ScreenSize();

  // Injection. Positions are pixels, origin lower left. Pointer 0 also drives the mouse queries.
  static void InjectPointer(int id, PointerPhase phase, Vector2 screenPosition);
  // false (with an error line) for an unknown key name.
  static bool InjectKey(std::string_view name, bool down);
  // Mouse wheel notches (x right, y up), counted in the next frame's Input::mouseScrollDelta.
  static void InjectWheel(Vector2 notches);
  static void InjectText(std::string_view text);
  // The device's rest pose as Euler angles in degrees; emulated tilts add to it.
  static void SetGyroAttitude(Vector3 eulerDegrees);
  // Holds the accelerometer at g until the next SetAcceleration or SetGyroAttitude.
  static void SetAcceleration(Vector3 g);

  // A key by name ("Escape", "F11", "H", "Left", any case); None (with one error line per
  // name) when unknown.
  static KeyCode KeyFromName(std::string_view name);

  // This frame's pointer steps in order (valid until the next frame starts).
  static const std::vector<PointerEvent>& FramePointerEvents();

  // Desktop tilt emulation settings.
  static inline bool emulateSensors = true;       // off while real sensors report
  static inline float emulatedTiltDegrees = 25.0f;  // full arrow-key tilt
  static inline float emulatedTiltSmoothTime = 0.12f;  // seconds to cover about 63 % of the way
  static inline float dragTiltDegreesPerPixel = 0.2f;

  // Clears all state and the queue (Input::ResetAll calls this).
  static void Reset();
};

}  // namespace platform
