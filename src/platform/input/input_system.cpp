/*
 * Turns SDL events and injected input into the per-frame values that game code polls. Input is
 * appended to one queue as it arrives; BeginFrame, run from the engine's frame-start hook, clears
 * the last frame's edges, applies queued events in order until one has to wait, and then derives
 * buttons, touches and sensor readings. An event waits when it would put a press and a release of
 * the same pointer, button or key into one frame, so a quick tap is spread over two. The helpers
 * share one static state and expect to be called in that order.
 */
#include "platform/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"
#include "platform/input/tilt_emulator.h"

namespace platform {

// Key codes and SDL scancodes are cast into each other without a table, so their values must
// agree. These samples from different key groups stop the build if they drift apart.
static_assert(static_cast<int>(KeyCode::A) == SDL_SCANCODE_A);
static_assert(static_cast<int>(KeyCode::Alpha0) == SDL_SCANCODE_0);
static_assert(static_cast<int>(KeyCode::Escape) == SDL_SCANCODE_ESCAPE);
static_assert(static_cast<int>(KeyCode::F11) == SDL_SCANCODE_F11);
static_assert(static_cast<int>(KeyCode::Up) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(KeyCode::KeypadEnter) == SDL_SCANCODE_KP_ENTER);
static_assert(static_cast<int>(KeyCode::RightAlt) == SDL_SCANCODE_RALT);
static_assert(static_cast<int>(KeyCode::AcBack) == SDL_SCANCODE_AC_BACK);
// The key arrays are indexed by scancode and need one slot for each.
static_assert(kKeySlots == SDL_NUM_SCANCODES);

namespace {

// Metres per second squared in one g; accelerometer readings are divided by it.
constexpr float kStandardGravity = 9.80665f;
constexpr float kDoubleTapSeconds = 0.5f;
// Measured in points, so the reach is the same on dense screens: at 2 pixels per point it is 100
// pixels.
constexpr float kDoubleTapPoints = 50.0f;

// Part of a pointer's identity: equal finger numbers from two sources are different pointers.
enum class Source { Mouse, Touch, Injected };

enum class RawKind {
  PointerDown,
  PointerMove,
  PointerUp,
  PointerCancel,
  MouseMotion,
  MouseWheel,   // vector.x, vector.y: notches right and up
  MouseButton,  // right and middle; the left button is a pointer
  Key,
  Text,
  RestPose,
  Acceleration,
  SensorAccel,
  SensorGyro,
  FocusLost,
};

// One record serves every kind of event; the kind decides which of the fields carry meaning.
struct RawEvent {
  RawKind kind = RawKind::Text;
  Source source = Source::Injected;
  std::int64_t device = 0;
  std::int64_t finger = 0;  // the injected pointer's id for Source::Injected
  Vector2 position;
  int code = 0;  // mouse button or scancode
  bool down = false;
  Vector3 vector;
  std::uint32_t millis = 0;  // sensor time stamp
  std::string text;
};

// A finger, the left mouse button or an injected pointer that is down. One that has ended stays
// listed until the next StartFrame, so its last phase can be reported. began and ended are never
// both true, because an end is put off while began is set.
struct Pointer {
  int id = 0;
  Source source = Source::Touch;
  std::int64_t device = 0;
  std::int64_t finger = 0;
  Vector2 position;
  Vector2 frameStart;  // position when this frame began
  bool began = false;  // went down this frame
  bool ended = false;  // went up (or was cancelled) this frame
  bool canceled = false;
  int tapCount = 1;

  // Compares where the event came from, not id, which may have been assigned here and is unknown
  // to the event.
  bool Matches(const RawEvent& e) const {
    return source == e.source && device == e.device && finger == e.finger;
  }
};

struct State {
  std::vector<RawEvent> queue;
  std::vector<Pointer> pointers;  // in the order they went down
  std::vector<RawEvent> ignored;  // fingers refused while multi-touch is off (key fields only)
  std::vector<PointerEvent> events;
  int primaryId = -1;  // the pointer that answers the mouse-button-0 queries

  std::array<bool, InputState::kMouseButtons> buttonHeld{}, buttonDown{}, buttonUp{};  // 1 and 2
  Vector2 mouse;

  // Far enough in the past that the first press cannot count as a repeated tap.
  float lastTapTime = -1e9f;
  Vector2 lastTapPosition;
  int lastTapCount = 0;

  int pixelWidth = 0;
  int pixelHeight = 0;
  float pixelsPerPoint = 1.0f;
  bool warnedNoGeometry = false;

  TiltEmulator tilt;
  // Takes precedence over both the sensor and the emulated tilt until a rest pose or Reset clears
  // it.
  std::optional<Vector3> accelerationOverride;
  bool rightDrag = false;
  Vector2 rightDragStart;
  Vector2 rightDragNow;

  bool sensorsOpened = false;
  SDL_Sensor* accelSensor = nullptr;
  SDL_Sensor* gyroSensor = nullptr;
  std::optional<Vector3> sensorAcceleration;
  // Turns true with the first gyroscope sample, from which point the measured attitude replaces
  // the emulated one.
  bool sensorAttitudeValid = false;
  Quaternion sensorAttitude;
  Vector3 sensorRate;
  // 0 means no sample has arrived yet.
  std::uint32_t lastGyroMillis = 0;

  std::set<std::string, std::less<>> unknownKeyNames;

  Engine* engine = nullptr;
  int hookId = 0;
  std::weak_ptr<int> hookToken;  // expires with the engine's hook list
};

State& S() {
  static State state;
  return state;
}

// Tells whether a pointer may answer the mouse-button-0 queries. The real mouse and injected
// pointer 0 may in any case, other pointers only while the option is on.
bool DrivesMouse(const Pointer& p) {
  if (p.source == Source::Mouse) return true;
  if (p.source == Source::Injected && p.id == 0) return true;
  return Input::simulateMouseWithTouches;
}

// The flag chooses between a pointer still down and one released in this frame. The result points
// into the vector and is valid only until pointers are added or removed.
Pointer* FindPointer(const RawEvent& e, bool ended) {
  for (auto& p : S().pointers)
    if (p.Matches(e) && p.ended == ended) return &p;
  return nullptr;
}

Pointer* FindById(int id) {
  for (auto& p : S().pointers)
    if (p.id == id) return &p;
  return nullptr;
}

// Pointers that ended in this frame still occupy their ids, so an id is not handed out twice
// within a frame. With 0 and 2 taken it returns 1.
int LowestFreeId() {
  for (int id = 0;; ++id)
    if (!FindById(id)) return id;
}

void RefreshGeometry(std::uint32_t windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return;
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  // A size that cannot be used leaves the previous geometry in place.
  if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return;
  auto& s = S();
  s.pixelWidth = pw;
  s.pixelHeight = ph;
  // A window 800 points wide backed by 1600 pixels gives 2 pixels per point.
  s.pixelsPerPoint = static_cast<float>(pw) / static_cast<float>(w);
}

// Asks the window only while the height is unknown, for positions that arrive before a size event
// or SetScreenSize. The warning is given once.
void EnsureGeometry(std::uint32_t windowId) {
  auto& s = S();
  if (s.pixelHeight <= 0) RefreshGeometry(windowId);
  if (s.pixelHeight <= 0 && !s.warnedNoGeometry) {
    s.warnedNoGeometry = true;
    Log::Warning("Input: screen size unknown, vertical positions cannot be flipped");
  }
}

// Window points (top-down) to pixels with the origin at the lower left: row r of a window of
// h pixels is row h - 1 - r counted from the bottom.
Vector2 FromWindow(float x, float y, std::uint32_t windowId) {
  EnsureGeometry(windowId);
  auto& s = S();
  // At 600 pixels high and 1 pixel per point, y 0 becomes 599 and y 599 becomes 0.
  return {x * s.pixelsPerPoint, static_cast<float>(s.pixelHeight - 1) - y * s.pixelsPerPoint};
}

// Finger positions run from 0 to 1 across the window. Scaling by size minus one puts 1 on the last
// pixel: at a height of 1080, y 0 maps to 1079 and y 1 to 0. An unknown size gives 0 rather than a
// negative extent.
Vector2 FromNormalized(float x, float y, std::uint32_t windowId) {
  EnsureGeometry(windowId);
  auto& s = S();
  float w = static_cast<float>(std::max(s.pixelWidth - 1, 0));
  float h = static_cast<float>(std::max(s.pixelHeight - 1, 0));
  return {x * w, h - y * h};
}

void Queue(RawEvent e) { S().queue.push_back(std::move(e)); }

void QueueKey(int scancode, bool down, bool repeat) {
  // ApplyKey indexes the key arrays without a check, so codes out of range must be stopped here.
  if (scancode <= 0 || scancode >= kKeySlots) return;
  // A repeat is not a new press, so it does not reach the key state.
  if (!repeat) {
    RawEvent e;
    e.kind = RawKind::Key;
    e.code = scancode;
    e.down = down;
    Queue(std::move(e));
  }
  // Text fields read editing keys from the typed text, repeats included.
  if (down && (scancode == SDL_SCANCODE_BACKSPACE || scancode == SDL_SCANCODE_RETURN ||
               scancode == SDL_SCANCODE_KP_ENTER)) {
    RawEvent t;
    t.kind = RawKind::Text;
    t.text.assign(1, scancode == SDL_SCANCODE_BACKSPACE ? '\b' : '\n');
    Queue(std::move(t));
  }
}

void QueuePointer(RawKind kind, Source source, std::int64_t device, std::int64_t finger,
                  Vector2 position) {
  RawEvent e;
  e.kind = kind;
  e.source = source;
  e.device = device;
  e.finger = finger;
  e.position = position;
  Queue(std::move(e));
}

// Accepts samples from the two sensors opened by OpenSensors and drops those of others.
void HandleSensorEvent(const SDL_SensorEvent& e) {
  auto& s = S();
  SDL_Sensor* sensor = SDL_SensorFromInstanceID(e.which);
  if (!sensor) return;
  RawEvent r;
  r.millis = e.timestamp;
  // SDL reports x right, y up, z toward the viewer; our z points into the screen.
  if (sensor == s.accelSensor) {
    r.kind = RawKind::SensorAccel;
    // SDL measures the push that holds the device up; we report gravity's direction.
    r.vector = Vector3(-e.data[0], -e.data[1], e.data[2]) / kStandardGravity;
  } else if (sensor == s.gyroSensor) {
    r.kind = RawKind::SensorGyro;
    // Turning the z axis around also turns the sense of rotation about x and y.
    r.vector = Vector3(-e.data[0], -e.data[1], e.data[2]);
  } else {
    return;
  }
  Queue(std::move(r));
}

void OpenSensors() {
  auto& s = S();
  if (s.sensorsOpened) return;
  // Set before the attempt, so sensors are searched for once even if SDL's sensor subsystem fails
  // to start.
  s.sensorsOpened = true;
  if (!SDL_WasInit(SDL_INIT_SENSOR) && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    SDL_SensorType type = SDL_SensorGetDeviceType(i);
    // The first sensor of each type that opens is used.
    if (type == SDL_SENSOR_ACCEL && !s.accelSensor) s.accelSensor = SDL_SensorOpen(i);
    if (type == SDL_SENSOR_GYRO && !s.gyroSensor) s.gyroSensor = SDL_SensorOpen(i);
  }
  if (s.accelSensor || s.gyroSensor)
    Log::Info(std::string("Input: motion sensors found (") + (s.accelSensor ? "accelerometer" : "") +
              (s.accelSensor && s.gyroSensor ? ", " : "") + (s.gyroSensor ? "gyroscope" : "") + ")");
}

// ---- applying queued events; each returns false when the event must wait for the next frame

void PushEvent(int id, PointerPhase phase, Vector2 position, Vector2 delta) {
  S().events.push_back(PointerEvent{id, phase, position, delta});
}

void MovePointer(Pointer& p, Vector2 position) {
  // A report of the same position produces no Move event.
  if (position.Equals(p.position)) return;
  Vector2 delta = position - p.position;
  p.position = position;
  PushEvent(p.id, PointerPhase::Move, position, delta);
}

// Sorts out a press by what is known of its pointer: still held, released in this frame, refused,
// or new. Only a new one gets an id, a tap count and a Down event.
bool ApplyPointerDown(const RawEvent& e) {
  auto& s = S();
  if (Pointer* p = FindPointer(e, false)) {  // a second press of a held pointer is a move
    MovePointer(*p, e.position);
    return true;
  }
  if (FindPointer(e, true)) return false;  // released this frame: press again next frame
  // An old refusal of this finger is dropped first; otherwise a finger refused twice would be
  // listed twice.
  std::erase_if(s.ignored, [&](const RawEvent& i) {
    return i.source == e.source && i.device == e.device && i.finger == e.finger;
  });
  // Pointers that ended in this frame do not count, so with multi-touch off a new finger can take
  // over in the frame the old one lifts.
  bool anyHeld = std::any_of(s.pointers.begin(), s.pointers.end(),
                             [](const Pointer& p) { return !p.ended; });
  if (!Input::multiTouchEnabled && anyHeld) {
    s.ignored.push_back(e);
    return true;
  }

  int id = 0;
  if (e.source == Source::Injected) {
    id = static_cast<int>(e.finger);
    if (id < 0) {
      Log::Warning("Input: pointer id " + std::to_string(id) + " refused (ids start at 0)");
      return true;
    }
    if (Pointer* other = FindById(id)) {
      // The id was released in this frame and its pointer is still listed, so the press waits
      // until StartFrame has removed it.
      if (other->ended) return false;
      Log::Warning("Input: pointer " + std::to_string(id) + " is already down");
      return true;
    }
  } else if (e.source == Source::Mouse) {
    Pointer* zero = FindById(0);
    if (zero && zero->ended) return false;  // keep the mouse on pointer 0 for quick clicks
    // When another pointer holds 0, the mouse takes the lowest free id instead.
    id = zero ? LowestFreeId() : 0;
  } else {
    id = LowestFreeId();
  }

  Pointer p;
  p.id = id;
  p.source = e.source;
  p.device = e.device;
  p.finger = e.finger;
  p.position = p.frameStart = e.position;
  p.began = true;
  // The time runs from the last release to this press, in unscaled time. A press 0.3 s after a
  // release and 20 points away gets tapCount 2, the next such press 3; at 0.6 s the count starts
  // at 1 again. Squared distances are compared to spare a square root.
  float near = kDoubleTapPoints * s.pixelsPerPoint;
  if (Time::unscaledTime - s.lastTapTime <= kDoubleTapSeconds &&
      (e.position - s.lastTapPosition).SqrMagnitude() <= near * near)
    p.tapCount = s.lastTapCount + 1;
  s.pointers.push_back(p);
  // The first pointer that qualifies keeps the role until it is removed. Other fingers already
  // down do not inherit it; the next new press can.
  if (s.primaryId < 0 && DrivesMouse(p)) s.primaryId = id;
  PushEvent(id, PointerPhase::Down, e.position, Vector2::Zero());
  return true;
}

bool ApplyPointerEnd(const RawEvent& e, bool cancel) {
  auto& s = S();
  Pointer* p = FindPointer(e, false);
  // Nothing is held under this key: the finger was refused earlier or has already ended. The event
  // is used up, and a refused finger is forgotten.
  if (!p) {
    std::erase_if(s.ignored, [&](const RawEvent& i) {
      return i.source == e.source && i.device == e.device && i.finger == e.finger;
    });
    return true;
  }
  if (p->began) return false;  // pressed this frame: stays down for this frame
  // The final position is applied as a Move of its own, so the Up event that follows has no delta.
  // A cancel keeps the last known position.
  if (!cancel) MovePointer(*p, e.position);
  p->ended = true;
  p->canceled = cancel;
  PushEvent(p->id, cancel ? PointerPhase::Cancel : PointerPhase::Up, p->position, Vector2::Zero());
  // A cancelled pointer is no tap and leaves the tap history as it was.
  if (!cancel) {
    s.lastTapTime = Time::unscaledTime;
    s.lastTapPosition = p->position;
    s.lastTapCount = p->tapCount;
  }
  return true;
}

// Allows one edge per button and frame. If press and release arrive together, the press sets held
// and down, the release finds down set and returns false, and it goes through in the next frame
// once StartFrame has cleared down. A press of a held button or a release of a free one is
// accepted without an edge.
bool ApplyButton(std::array<bool, InputState::kMouseButtons>& held,
                 std::array<bool, InputState::kMouseButtons>& down,
                 std::array<bool, InputState::kMouseButtons>& up, int code, bool press) {
  if (press) {
    if (up[code]) return false;
    if (!held[code]) held[code] = down[code] = true;
  } else {
    if (down[code]) return false;
    if (held[code]) {
      held[code] = false;
      up[code] = true;
    }
  }
  return true;
}

// Follows the same rule as ApplyButton on the key arrays. The code must lie within them.
bool ApplyKey(int code, bool press) {
  if (press) {
    if (InputState::Get().keyUp[code]) return false;
    if (!InputState::Get().keyHeld[code]) InputState::Get().keyHeld[code] = InputState::Get().keyDown[code] = 1;
  } else {
    if (InputState::Get().keyDown[code]) return false;
    if (InputState::Get().keyHeld[code]) {
      InputState::Get().keyHeld[code] = 0;
      InputState::Get().keyUp[code] = 1;
    }
  }
  return true;
}

// Releases everything held, since the matching releases may go to another window. It waits a frame
// if anything was pressed in this one, so that the press is seen before its end.
bool ApplyFocusLost() {
  auto& s = S();
  bool fresh = std::any_of(s.pointers.begin(), s.pointers.end(), [](auto& p) { return p.began; });
  fresh = fresh || std::any_of(InputState::Get().keyDown.begin(), InputState::Get().keyDown.end(), [](auto v) { return v; });
  fresh = fresh || std::any_of(s.buttonDown.begin(), s.buttonDown.end(), [](bool v) { return v; });
  if (fresh) return false;
  for (auto& p : s.pointers) {
    if (p.ended) continue;
    // Marked as cancelled so that game code does not take the lost focus for a deliberate release.
    p.ended = p.canceled = true;
    PushEvent(p.id, PointerPhase::Cancel, p.position, Vector2::Zero());
  }
  s.ignored.clear();
  // ApplyKey cannot refuse these releases: the check above made sure no key went down in this
  // frame. The same holds for the buttons below.
  for (int k = 0; k < kKeySlots; ++k)
    if (InputState::Get().keyHeld[k]) ApplyKey(k, false);
  for (int b = 1; b < InputState::kMouseButtons; ++b)
    ApplyButton(s.buttonHeld, s.buttonDown, s.buttonUp, b, false);
  s.rightDrag = false;
  return true;
}

// Adds up rotation rates into an attitude, starting from identity. At 2 radians per second, two
// samples 20 ms apart turn it by 0.04 radians, about 2.3 degrees.
void ApplyGyro(const RawEvent& e) {
  auto& s = S();
  s.sensorRate = e.vector;
  // The first sample has no interval before it and only sets the time stamp. A stamp that does not
  // advance turns nothing either.
  if (s.lastGyroMillis != 0 && e.millis > s.lastGyroMillis) {
    float dt = static_cast<float>(e.millis - s.lastGyroMillis) / 1000.0f;
    float radians = e.vector.Magnitude() * dt;
    // A zero rate has no axis to normalise, so the step is left out. The increment is multiplied
    // on the right because the rate is measured about the device's own axes, and the result is
    // normalised to keep rounding errors from building up.
    if (radians > 0.0f)
      s.sensorAttitude =
          (s.sensorAttitude * Quaternion::AngleAxis(radians * math::Rad2Deg, e.vector.Normalized()))
              .Normalized();
  }
  s.lastGyroMillis = e.millis;
  s.sensorAttitudeValid = true;
}

bool Apply(const RawEvent& e) {
  auto& s = S();
  switch (e.kind) {
    case RawKind::PointerDown:
      return ApplyPointerDown(e);
    case RawKind::PointerMove:
      if (Pointer* p = FindPointer(e, false)) MovePointer(*p, e.position);
      if (e.source == Source::Injected && e.finger == 0) s.mouse = e.position;  // hover
      return true;
    case RawKind::PointerUp:
      return ApplyPointerEnd(e, false);
    case RawKind::PointerCancel:
      return ApplyPointerEnd(e, true);
    case RawKind::MouseWheel:
      Input::mouseScrollDelta.x += e.vector.x;
      Input::mouseScrollDelta.y += e.vector.y;
      return true;
    case RawKind::MouseMotion: {
      s.mouse = e.position;
      RawEvent asPointer = e;
      // Motion is queued without a source; as Mouse, with device and finger 0, it matches the
      // pointer made by the left button. With that button up, only the mouse position changes.
      asPointer.source = Source::Mouse;
      if (Pointer* p = FindPointer(asPointer, false)) MovePointer(*p, e.position);
      if (s.rightDrag) s.rightDragNow = e.position;
      return true;
    }
    case RawKind::MouseButton: {
      // A refused event is applied again next frame, so nothing else may change before this test.
      if (!ApplyButton(s.buttonHeld, s.buttonDown, s.buttonUp, e.code, e.down)) return false;
      s.mouse = e.position;
      if (e.code == 1) {
        // A right press starts a tilt drag at this point, and its release ends it; UpdateSensors
        // reads the distance between the two positions.
        s.rightDrag = e.down;
        s.rightDragStart = s.rightDragNow = e.position;
      }
      return true;
    }
    case RawKind::Key:
      return ApplyKey(e.code, e.down);
    case RawKind::Text:
      Input::inputString += e.text;
      return true;
    case RawKind::RestPose:
      s.tilt.SetRestPose(e.vector);
      // Dropping the override lets the acceleration follow the new pose.
      s.accelerationOverride.reset();
      return true;
    case RawKind::Acceleration:
      s.accelerationOverride = e.vector;
      return true;
    case RawKind::SensorAccel:
      s.sensorAcceleration = e.vector;
      return true;
    case RawKind::SensorGyro:
      ApplyGyro(e);
      return true;
    case RawKind::FocusLost:
      return ApplyFocusLost();
  }
  return true;
}

// Turns the last frame's result into the starting point of this one. It must run before queued
// events are applied, because the edges it clears are what made the waiting ones wait.
void StartFrame() {
  auto& s = S();
  std::erase_if(s.pointers, [](const Pointer& p) { return p.ended; });
  // Must follow the removal above, so that the primary pointer gives up its role one frame after
  // its release, when mouseUp has been reported.
  if (!FindById(s.primaryId)) s.primaryId = -1;
  for (auto& p : s.pointers) {
    p.began = false;
    // Touch deltas are measured from here, across all moves of the frame.
    p.frameStart = p.position;
  }
  s.events.clear();
  InputState::Get().keyDown.fill(0);
  InputState::Get().keyUp.fill(0);
  s.buttonDown.fill(false);
  s.buttonUp.fill(false);
  Input::inputString.clear();
  Input::mouseScrollDelta = Vector2::Zero();
}

// Chooses between measured and emulated motion and publishes acceleration and gyroscope values. It
// reads the held keys and the right-button drag, so it runs after the frame's events.
void UpdateSensors() {
  auto& s = S();
  bool realPose = s.sensorAttitudeValid;
  if (InputSystem::emulateSensors && !realPose) {
    Vector3 target;
    auto held = [](KeyCode k) { return InputState::Get().keyHeld[static_cast<int>(k)] != 0; };
    float full = InputSystem::emulatedTiltDegrees;
    // Up tips the top edge away, Right dips the right edge (a turn about the screen normal).
    target.x = (held(KeyCode::Up) ? full : 0.0f) - (held(KeyCode::Down) ? full : 0.0f);
    target.z = (held(KeyCode::Left) ? full : 0.0f) - (held(KeyCode::Right) ? full : 0.0f);
    if (s.rightDrag) {
      // Dividing by the pixel density makes the drag count in points. At 0.2 degrees, a drag 50
      // pixels to the right at density 1 gives -10 about z, as does one of 100 pixels at density
      // 2. The lower bound prevents a division by zero.
      Vector2 d = (s.rightDragNow - s.rightDragStart) * (InputSystem::dragTiltDegreesPerPixel /
                                                         std::max(s.pixelsPerPoint, 0.01f));
      target.x += d.y;
      target.z -= d.x;
    }
    // Keys and drag add up but stay within the full tilt: 25 from a key plus 10 from a drag is
    // held at 25.
    target.x = math::Clamp(target.x, -full, full);
    target.z = math::Clamp(target.z, -full, full);
    s.tilt.SetTarget(target);
  } else {
    s.tilt.SetTarget(Vector3::Zero());
  }
  s.tilt.Step(Time::unscaledDeltaTime, InputSystem::emulatedTiltSmoothTime);

  Quaternion attitude = realPose ? s.sensorAttitude : s.tilt.Attitude();
  // Turns the world's down direction into device axes; the identity attitude gives (0, -1, 0).
  Vector3 gravity = attitude.Inverse() * Vector3(0, -1, 0);
  Vector3 measured = s.sensorAcceleration.value_or(gravity);
  // An injected value wins over the accelerometer, which wins over plain gravity.
  Input::acceleration = s.accelerationOverride.value_or(measured);
  Gyroscope& g = Input::gyro;
  if (g.enabled) {
    g.attitude = attitude;
    g.rotationRate = realPose ? s.sensorRate : s.tilt.RotationRate();
    g.gravity = gravity;
    // Zero when neither an override nor an accelerometer sample exists, as the acceleration is
    // then gravity itself.
    g.userAcceleration = Input::acceleration - gravity;
  } else {
    // Only the gyroscope returns to neutral; Input::acceleration is updated whether it is enabled
    // or not.
    g = Gyroscope{};
  }
}

// Publishes the state left by the applied events. The primary pointer stands in for button 0,
// while buttons 1 and 2 are copied from their own flags.
void DeriveFrameState() {
  auto& s = S();
  Pointer* primary = FindById(s.primaryId);
  InputState::Get().mouseHeld[0] = primary && !primary->ended;
  InputState::Get().mouseDown[0] = primary && primary->began;
  InputState::Get().mouseUp[0] = primary && primary->ended;
  // Without a primary pointer the mouse stays where the last motion, button or pointer event put
  // it.
  if (primary) s.mouse = primary->position;
  for (int b = 1; b < InputState::kMouseButtons; ++b) {
    InputState::Get().mouseHeld[b] = s.buttonHeld[b];
    InputState::Get().mouseDown[b] = s.buttonDown[b];
    InputState::Get().mouseUp[b] = s.buttonUp[b];
  }
  Input::mousePosition = Vector3(s.mouse, 0.0f);

  // Rebuilt from the pointer list each frame, which keeps the order of the presses and includes
  // the mouse's left button as a touch.
  Input::touches.clear();
  for (const auto& p : s.pointers) {
    Touch t;
    t.fingerId = p.id;
    t.position = p.position;
    // A pointer that moved from x 10 to 14 and on to 20 within the frame reports 10, not the last
    // step of 6. One that began in this frame reports zero.
    t.deltaPosition = p.began ? Vector2::Zero() : p.position - p.frameStart;
    t.tapCount = p.tapCount;
    if (p.ended)
      t.phase = p.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    else if (p.began)
      t.phase = TouchPhase::Began;
    else
      t.phase = t.deltaPosition.Equals(Vector2::Zero()) ? TouchPhase::Stationary : TouchPhase::Moved;
    Input::touches.push_back(t);
  }
  Input::touchCount = static_cast<int>(Input::touches.size());

  // Generic so that it takes both the byte flags of the keys and the bools of the buttons.
  auto any = [](const auto& a) { return std::any_of(a.begin(), a.end(), [](auto v) { return v != 0; }); };
  Input::anyKey = any(InputState::Get().keyHeld) || any(InputState::Get().mouseHeld);
  Input::anyKeyDown = any(InputState::Get().keyDown) || any(InputState::Get().mouseDown);
  UpdateSensors();
}

}  // namespace

// Hooks BeginFrame into the engine's frame start. Installing again on the same live engine does
// nothing; moving to another one removes the old hook first and resets the input state.
void InputSystem::Install(Engine& engine) {
  auto& s = S();
  if (s.engine == &engine && !s.hookToken.expired()) return;
  // An expired token means the old hook is gone, perhaps along with its engine, so the stored
  // pointer must not be used then.
  if (s.engine && !s.hookToken.expired()) s.engine->RemoveHook(s.hookId);
  Reset();
  OpenSensors();
  // Once this returns, the hook's closure holds the only strong reference, so the weak copy in the
  // state expires when the hook is destroyed.
  auto token = std::make_shared<int>(0);
  s.hookToken = token;
  s.engine = &engine;
  s.hookId = engine.AddHook(EnginePhase::FrameStart, [token] { BeginFrame(); }, kHookOrder);
}

void InputSystem::BeginFrame() {
  auto& s = S();
  StartFrame();
  // Stops at the first event that must wait and keeps it with all those behind it, so input never
  // changes order. A press, release and press of one key queued together take three frames.
  std::size_t applied = 0;
  while (applied < s.queue.size() && Apply(s.queue[applied])) ++applied;
  s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));
  DeriveFrameState();
}

// Translates an SDL event into queued input. Nothing reaches the polled state before the next
// BeginFrame, except that window size events update the geometry at once, which later position
// conversions depend on.
void InputSystem::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const auto& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID) return;  // SDL's echo of a finger: the finger counts
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      Vector2 pos = FromWindow(static_cast<float>(b.x), static_cast<float>(b.y), b.windowID);
      if (b.button == SDL_BUTTON_LEFT) {
        // The left button uses fixed device and finger numbers, which the MouseMotion case of
        // Apply relies on to find it.
        QueuePointer(down ? RawKind::PointerDown : RawKind::PointerUp, Source::Mouse, 0, 0, pos);
      } else if (b.button == SDL_BUTTON_RIGHT || b.button == SDL_BUTTON_MIDDLE) {
        RawEvent e;
        e.kind = RawKind::MouseButton;
        e.code = b.button == SDL_BUTTON_RIGHT ? 1 : 2;
        e.down = down;
        e.position = pos;
        Queue(std::move(e));
      }
      return;
    }
    case SDL_MOUSEMOTION: {
      const auto& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID) return;
      RawEvent e;
      e.kind = RawKind::MouseMotion;
      e.position = FromWindow(static_cast<float>(m.x), static_cast<float>(m.y), m.windowID);
      Queue(std::move(e));
      return;
    }
    case SDL_MOUSEWHEEL: {
      const auto& w = event.wheel;
      if (w.which == SDL_TOUCH_MOUSEID) return;
      // SDL reverses the values under a flipped scroll direction; this undoes it, so up stays
      // positive.
      float flip = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InjectWheel({static_cast<float>(w.x) * flip, static_cast<float>(w.y) * flip});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const auto& f = event.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's echo of the mouse: the mouse counts
      RawKind kind = event.type == SDL_FINGERDOWN ? RawKind::PointerDown
                     : event.type == SDL_FINGERUP ? RawKind::PointerUp
                                                  : RawKind::PointerMove;
      QueuePointer(kind, Source::Touch, f.touchId, f.fingerId, FromNormalized(f.x, f.y, f.windowID));
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      QueueKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN, event.key.repeat != 0);
      return;
    case SDL_TEXTINPUT: {
      RawEvent e;
      e.kind = RawKind::Text;
      e.text = event.text.text;
      Queue(std::move(e));
      return;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: {
          RawEvent e;
          e.kind = RawKind::FocusLost;
          Queue(std::move(e));
          break;
        }
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          RefreshGeometry(event.window.windowID);
          break;
        default:
          break;
      }
      return;
    case SDL_SENSORUPDATE:
      HandleSensorEvent(event.sensor);
      return;
    default:
      return;
  }
}

// Sets the geometry directly, for use without a window event. A height of 0 or less counts as
// unknown, and EnsureGeometry will then ask the window again. A density that is not positive
// becomes 1.
void InputSystem::SetScreenSize(int pixelWidth, int pixelHeight, float pixelsPerPoint) {
  auto& s = S();
  s.pixelWidth = std::max(pixelWidth, 0);
  s.pixelHeight = std::max(pixelHeight, 0);
  s.pixelsPerPoint = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
}

Vector2 InputSystem::ScreenSize() {
  return {static_cast<float>(S().pixelWidth), static_cast<float>(S().pixelHeight)};
}

// Takes positions in the lower-left pixel space and does no conversion. The id travels in the
// finger field, where ApplyPointerDown reads it back.
void InputSystem::InjectPointer(int id, PointerPhase phase, Vector2 screenPosition) {
  RawKind kind = phase == PointerPhase::Down ? RawKind::PointerDown
                 : phase == PointerPhase::Move ? RawKind::PointerMove
                 : phase == PointerPhase::Up   ? RawKind::PointerUp
                                               : RawKind::PointerCancel;
  QueuePointer(kind, Source::Injected, 0, id, screenPosition);
}

// Returns false for an unknown name and queues nothing. Backspace and the two return keys also add
// their character to the typed text, as real keys do.
bool InputSystem::InjectKey(std::string_view name, bool down) {
  KeyCode key = KeyFromName(name);
  if (key == KeyCode::None) return false;
  QueueKey(static_cast<int>(key), down, false);
  return true;
}

void InputSystem::InjectWheel(Vector2 notches) {
  RawEvent e;
  e.kind = RawKind::MouseWheel;
  e.vector = {notches.x, notches.y, 0.0f};
  Queue(std::move(e));
}

void InputSystem::InjectText(std::string_view text) {
  RawEvent e;
  e.kind = RawKind::Text;
  e.text = std::string(text);
  Queue(std::move(e));
}

// Goes through the queue like the other injected input, so it takes effect at the next frame start
// and in order with the rest. It also ends an acceleration set by SetAcceleration.
void InputSystem::SetGyroAttitude(Vector3 eulerDegrees) {
  RawEvent e;
  e.kind = RawKind::RestPose;
  e.vector = eulerDegrees;
  Queue(std::move(e));
}

void InputSystem::SetAcceleration(Vector3 g) {
  RawEvent e;
  e.kind = RawKind::Acceleration;
  e.vector = g;
  Queue(std::move(e));
}

KeyCode InputSystem::KeyFromName(std::string_view name) {
  std::string text(name);
  // The scancode table needs no initialised video subsystem, unlike the keycode lookup.
  SDL_Scancode code = text.empty() ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromName(text.c_str());
  // SDL names this key "Return", so the common name is mapped by hand.
  if (code == SDL_SCANCODE_UNKNOWN && text == "Enter") code = SDL_SCANCODE_RETURN;
  if (code == SDL_SCANCODE_UNKNOWN) {
    // insert reports true only for a name not seen before, so a query polled every frame logs its
    // error once. Reset does not clear the set.
    if (S().unknownKeyNames.insert(text).second) Log::Error("Input: unknown key name '" + text + "'");
    return KeyCode::None;
  }
  return static_cast<KeyCode>(code);
}

// The events stand in the order they were applied. The next BeginFrame or Reset clears the list,
// so a caller that needs them longer must copy them.
const std::vector<PointerEvent>& InputSystem::FramePointerEvents() { return S().events; }

// Returns input, options and emulation settings to their defaults and drops queued events. The
// screen geometry, the opened sensors and the engine hook are kept, since they describe the
// surroundings and not the run.
void InputSystem::Reset() {
  auto& s = S();
  s.queue.clear();
  s.pointers.clear();
  s.ignored.clear();
  s.events.clear();
  s.primaryId = -1;
  s.buttonHeld.fill(false);
  s.buttonDown.fill(false);
  s.buttonUp.fill(false);
  s.mouse = Vector2::Zero();
  s.lastTapTime = -1e9f;
  s.lastTapCount = 0;
  s.tilt.Reset();
  s.accelerationOverride.reset();
  s.rightDrag = false;
  s.sensorAcceleration.reset();
  // The emulated tilt is in charge again until the next gyroscope sample, which starts from
  // identity.
  s.sensorAttitudeValid = false;
  s.sensorAttitude = Quaternion::Identity();
  s.sensorRate = Vector3::Zero();
  s.lastGyroMillis = 0;

  Input::simulateMouseWithTouches = true;
  Input::multiTouchEnabled = true;
  Input::mousePosition = Vector3::Zero();
  Input::touchCount = 0;
  Input::touches.clear();
  Input::anyKey = Input::anyKeyDown = false;
  Input::inputString.clear();
  Input::mouseScrollDelta = Vector2::Zero();
  Input::gyro = Gyroscope{};
  Input::acceleration = Vector3(0, -1, 0);
  InputState::Get().keyHeld.fill(0);
  InputState::Get().keyDown.fill(0);
  InputState::Get().keyUp.fill(0);
  InputState::Get().mouseHeld.fill(false);
  InputState::Get().mouseDown.fill(false);
  InputState::Get().mouseUp.fill(false);
  emulateSensors = true;
  emulatedTiltDegrees = 25.0f;
  emulatedTiltSmoothTime = 0.12f;
  dragTiltDegreesPerPixel = 0.2f;
}

}  // namespace platform
